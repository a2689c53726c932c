// A 4 x 4 matrix in OpenGL's column-major order, and the products the
// matrix calls need.
#pragma once

#include <array>

namespace fixed_function {

struct Matrix {
    std::array<float, 16> m{};  // m[column * 4 + row]

    static Matrix identity();
    static Matrix ortho(double left, double right, double bottom, double top, double zNear, double zFar);
    static Matrix translation(float x, float y, float z);
    static Matrix scaling(float x, float y, float z);
    static Matrix fromColumns(const float* values);

    Matrix operator*(const Matrix& right) const;
    std::array<float, 4> apply(const std::array<float, 4>& v) const;
};

}  // namespace fixed_function
