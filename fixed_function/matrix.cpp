/*
 * Builds and multiplies the 4 x 4 matrices that take vertices to clip space. The builders fill in
 * entries of a zero or identity matrix, operator* chains the results and apply runs one column
 * vector through them. Nothing is shared between calls.
 */
#include "fixed_function/matrix.h"

namespace fixed_function {

Matrix Matrix::identity() {
    Matrix result;
    // Steps of 5 walk the diagonal: 0, 5, 10, 15.
    for (int i = 0; i < 4; ++i) result.m[i * 5] = 1;
    return result;
}

// Paired bounds must differ, since their differences are divisors. With left 0 and right 640, m[0]
// is 0.003125 and m[12] is -1, so x = 640 lands on 1.
Matrix Matrix::ortho(double left, double right, double bottom, double top, double zNear, double zFar) {
    Matrix result = identity();
    result.m[0] = static_cast<float>(2 / (right - left));
    result.m[5] = static_cast<float>(2 / (top - bottom));
    result.m[10] = static_cast<float>(-2 / (zFar - zNear));
    result.m[12] = static_cast<float>(-(right + left) / (right - left));
    result.m[13] = static_cast<float>(-(top + bottom) / (top - bottom));
    result.m[14] = static_cast<float>(-(zFar + zNear) / (zFar - zNear));
    return result;
}

Matrix Matrix::translation(float x, float y, float z) {
    Matrix result = identity();
    result.m[12] = x;
    result.m[13] = y;
    result.m[14] = z;
    return result;
}

Matrix Matrix::scaling(float x, float y, float z) {
    Matrix result = identity();
    result.m[0] = x;
    result.m[5] = y;
    result.m[10] = z;
    return result;
}

Matrix Matrix::fromColumns(const float* values) {
    Matrix result;
    for (int i = 0; i < 16; ++i) result.m[i] = values[i];
    return result;
}

// The right factor acts on a vector first: (A * B) applied to v is A applied to B applied to v.
Matrix Matrix::operator*(const Matrix& right) const {
    Matrix result;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * right.m[column * 4 + k];
            result.m[column * 4 + row] = sum;
        }
    }
    return result;
}

std::array<float, 4> Matrix::apply(const std::array<float, 4>& v) const {
    std::array<float, 4> result{};
    for (int row = 0; row < 4; ++row) {
        result[row] = m[row] * v[0] + m[4 + row] * v[1] + m[8 + row] * v[2] + m[12 + row] * v[3];
    }
    return result;
}

}  // namespace fixed_function
