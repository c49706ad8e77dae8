#pragma once

#include <QWidget>

#include <memory>

class Form2;
class QLabel;
class QPushButton;

// The title window: the program's name, the formula table and the way into the calculation
// window.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

private slots:
    void selezioneClicked();

private:
    QPushButton* command1 = nullptr;
    QLabel* image1 = nullptr;
    QLabel* label1 = nullptr;
    QLabel* label2 = nullptr;
    QLabel* label3 = nullptr;
    QLabel* label4 = nullptr;

    // The one calculation window of the run, made at the first click and kept after it closes.
    std::unique_ptr<Form2> form2;
};
