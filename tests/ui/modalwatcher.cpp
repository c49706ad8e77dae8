/*
 * Polls every 10 ms for the application's active modal widget, records each new one once as a Seen
 * entry, and then answers it so that no test blocks on it. Progress dialogs are cancelled only
 * after they have been up for cancelAfterMs with a value above zero. They can also be handed to
 * insteadOfCancel, or passed to beforeCancel before their cancel button is clicked. Other dialogs
 * are closed at once. mayAnswer can hold an answer back. Ten seconds after a dialog appears it is
 * answered whatever the hooks or the value say.
 */
#include "modalwatcher.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <algorithm>

ModalWatcher::ModalWatcher()
{
    clock.start();
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, &ModalWatcher::look);
    poll.start();
}

int ModalWatcher::count(const char* className) const
{
    return static_cast<int>(std::count_if(seen.begin(), seen.end(), [className](const Seen& s) {
        return s.className == QLatin1String(className);
    }));
}

void ModalWatcher::look()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    // Dialogs are told apart by address only, so the same dialog is recorded once however many
    // ticks see it.
    if (modal != current) {
        current = modal;
        currentSince = clock.elapsed();
        Seen s;
        s.className = QString::fromLatin1(modal->metaObject()->className());
        s.title = modal->windowTitle();
        s.applicationModal = modal->windowModality() == Qt::ApplicationModal;
        s.shownAfterMs = currentSince;
        s.frame = modal->frameGeometry();
        // True only when the whole frame, not just part of it, lies inside the available area of
        // the dialog's own screen.
        s.onScreen = modal->screen()->availableGeometry().contains(s.frame);
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            s.text = box->text();
            s.textFormat = box->textFormat();
            const auto labels = box->findChildren<QLabel*>();
            // The box's message label is the one whose text equals the box's text; if none
            // matches, the font, width and wrap fields keep their defaults.
            const auto it = std::find_if(labels.begin(), labels.end(),
                                         [&](const QLabel* l) { return l->text() == s.text; });
            if (it != labels.end()) {
                s.textFont = (*it)->font();
                s.textWidth = (*it)->contentsRect().width();
                s.textWraps = (*it)->wordWrap();
            }
        }
        // For any other dialog, the text of its first QLabel child is kept, if it has one.
        if (auto* label = modal->findChild<QLabel*>(); label && !qobject_cast<QMessageBox*>(modal))
            s.text = label->text();
        seen.append(s);
    }

    // Ten seconds after a dialog first appeared it is answered regardless of mayAnswer or the
    // progress value.
    const bool timedOut = clock.elapsed() - currentSince >= 10000;
    if (mayAnswer && !mayAnswer() && !timedOut)
        return;
    if (auto* progress = qobject_cast<QProgressDialog*>(modal)) {
        const bool longEnough = clock.elapsed() - currentSince >= cancelAfterMs;
        // With cancelAfterMs at 300, a dialog up for 350 ms whose value is still 0 is left alone
        // until its value moves.
        if (!(longEnough && progress->value() > 0) && !timedOut)
            return;
        poll.stop(); // no second look while the hook or the click runs
        seen.last().answered = true;
        if (insteadOfCancel) {
            insteadOfCancel(progress);
            // Cleared so that whatever modal widget is up at the next tick is recorded as a new
            // entry.
            current = nullptr;
            poll.start();
            return;
        }
        if (beforeCancel)
            beforeCancel(progress);
        auto* cancel = progress->findChild<QPushButton*>();
        seen.last().valueAtCancel = progress->value();
        seen.last().cancelText = cancel ? cancel->text() : QString();
        if (cancel)
            QTest::mouseClick(cancel, Qt::LeftButton);
        else
            progress->cancel();
        current = nullptr;
        poll.start();
        return;
    }
    // A dialog made later may reuse this one's address.
    current = nullptr;
    // Marked before answering, because done, reject or close may destroy the dialog.
    seen.last().answered = true;
    if (auto* box = qobject_cast<QMessageBox*>(modal))
        box->done(QMessageBox::Ok);
    else if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}
