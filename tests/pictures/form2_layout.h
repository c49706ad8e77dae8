#pragma once

#include <QRect>
#include <array>

// Where the calculation window puts the controls that stand beside its pictures, in the
// window's pixels, read off a real calculation window.
struct Form2Geometry {
    QRect image1;                  // the formula table
    QRect image2;                  // the definite integral
    QRect label5;                  // the result
    QRect label7;                  // the "  m" box over the end of row 4
    std::array<QRect, 8> options;  // Option1 .. Option8
};

Form2Geometry form2Geometry();
