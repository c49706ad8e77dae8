#pragma once

#include <QElapsedTimer>
#include <QFont>
#include <QList>
#include <QRect>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QProgressDialog;

// Answers every modal dialog that a test opens, so none of them can block the run: a message
// box is read and closed, a progress dialog is read and cancelled.
class ModalWatcher : public QObject {
    Q_OBJECT

public:
    struct Seen {
        QString className;
        QString title;
        QString text;
        bool applicationModal = false;
        qint64 shownAfterMs = 0; // since the watcher was made
        QRect frame;             // where the dialog stood, frame included
        bool onScreen = false;   // its frame lay within its screen's available area
        // Message boxes only: how their label writes the text, and the width it gives it.
        Qt::TextFormat textFormat = Qt::AutoText;
        QFont textFont;
        int textWidth = 0;
        bool textWraps = false;
        QString cancelText;      // progress dialogs only
        int valueAtCancel = 0;   // progress dialogs only
        bool answered = false;   // the watcher closed or cancelled it, not something else
    };

    ModalWatcher();

    // Runs while a progress dialog is up, just before its cancel button is pressed.
    std::function<void(QProgressDialog*)> beforeCancel;
    // When set, runs instead of beforeCancel and the press of the cancel button: the test ends
    // the wait its own way, and nothing is pressed after it.
    std::function<void(QProgressDialog*)> insteadOfCancel;
    // How long a progress dialog stays up, at least, before it is cancelled.
    int cancelAfterMs = 300;
    // When set, a dialog is left up until this says yes: the test has more to do to it first.
    std::function<bool()> mayAnswer;

    QList<Seen> seen;
    int count(const char* className) const;

private:
    void look();

    QTimer poll;
    QElapsedTimer clock;
    QObject* current = nullptr;
    qint64 currentSince = 0;
};
