#pragma once

#include "calc/walk.h"

#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class NumericKeyFilter;

// The calculation window: pick a row of the formula table, type z1, z2 (and n), press
// "Calcolo", read the definite integral.
class Form2 : public QWidget {
    Q_OBJECT

public:
    explicit Form2(QWidget* parent = nullptr);

    // What the title window's button does: a closed window opens afresh in its opening state,
    // maximized; an open one comes to the front as it was left, restored if minimized.
    void present();

private slots:
    void optionClicked();
    void limitEdited();
    void calcoloClicked();

private:
    void createControls();
    void chainTabOrder();
    void showOpeningState();

    // One procedure per row of the formula table; each returns false when it was abandoned.
    bool prima();
    bool seconda();
    bool terza();
    bool quarta();
    bool quinta();
    bool sesta();
    bool settima();
    bool ottava();
    bool computeRow(int row);
    std::optional<double> readField(const QLineEdit* field, const QString& name);

    calc::Registers registers; // passo, somma, termine, valore
    bool computing = false;    // a click of "Calcolo" is being handled

    std::array<QRadioButton*, 8> options{};
    QLineEdit* text1 = nullptr; // z1
    QLineEdit* text2 = nullptr; // z2
    QLineEdit* text3 = nullptr; // n
    QLineEdit* text4 = nullptr; // shows "  n"; read by nothing
    QPushButton* command1 = nullptr;
    QLabel* image1 = nullptr;
    QLabel* image2 = nullptr;
    QLabel* label1 = nullptr;
    QLabel* label2 = nullptr;
    QLabel* label3 = nullptr;
    QLabel* label4 = nullptr;
    QLabel* label5 = nullptr; // the result
    QLabel* label7 = nullptr;
    QLabel* label10 = nullptr;
    NumericKeyFilter* keyFilter = nullptr;
};
