/*
 * Builds the title window from twips rectangles and opens the calculation window when its button
 * is clicked. The constructor creates each control in stacking order, then moves the focus to the
 * button. selezioneClicked makes the Form2 once and keeps it in form2, so each later click only
 * calls present on the same window.
 */
#include "form1.h"

#include "appearance.h"
#include "form2.h"
#include "pictures.h"
#include "pushbutton.h"

#include <QLabel>
#include <QPushButton>

using appearance::addLabel;
using appearance::addPicture;
using appearance::twips;

// The controls are made in the order of the stored layout, which is also their stacking order.
Form1::Form1(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    // The size the window takes when the user restores it from maximized.
    resize(twips(0, 0, 4680, 3195).size());

    command1 = new PushButton(QStringLiteral("Selezione e calcoli"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setFont(appearance::msSansSerif(appearance::px13_5pt));
    // Twips are divided by 15 and truncated: this gives x 792, y 184, width 217, height 49 pixels.
    command1->setGeometry(twips(11880, 2760, 3255, 735));
    connect(command1, &QPushButton::clicked, this, &Form1::selezioneClicked);

    image1 = addPicture(this, QStringLiteral("Image1"), pictures::formulaTable,
                        twips(240, 2520, 11625, 7350));

    label4 = addLabel(this, QStringLiteral("Label4"), QStringLiteral("-vop-"),
                      twips(12960, 1200, 855, 495));
    label4->setFont(appearance::msSansSerif(appearance::px13_5pt));
    appearance::setTextColour(label4, appearance::blue);

    label1 = addLabel(this, QStringLiteral("Label1"), QStringLiteral("QUORVATELMIX "),
                      twips(0, 0, 13455, 1740));
    label1->setFont(appearance::verdana(appearance::px72pt));
    appearance::setTextColour(label1, appearance::blue);
    // The layout's corner stays, but the width and height become the text's own size at this font.
    label1->adjustSize();

    label3 = addLabel(this, QStringLiteral("Label3"), QStringLiteral("KWB 2016"),
                      twips(13080, 8040, 1020, 240));
    label3->setFont(appearance::msSansSerif(appearance::px9_75pt));
    label3->adjustSize();

    label2 = addLabel(this, QStringLiteral("Label2"),
                      QStringLiteral("Per il calcolo rapido degli integrali delle  funzioni "
                                     "ciclometriche "),
                      twips(240, 1920, 12750, 435));
    label2->setFont(appearance::verdana(appearance::px18pt));
    label2->adjustSize();

    // With the focus here, Return, Enter or Space presses the button at once.
    command1->setFocus();
}

// Defined here, where form2.h is included, because unique_ptr needs Form2's full type to delete
// it.
Form1::~Form1() = default;

// Shows the one calculation window of the run, made at the first click.
void Form1::selezioneClicked()
{
    // Form2 gets no parent, so it is its own top-level window, owned and destroyed through form2.
    if (!form2)
        form2 = std::make_unique<Form2>();
    form2->present();
}
