#pragma once

#include <cstddef>
#include <vector>

namespace math {
namespace matrix {

// Dense row-major matrix of doubles; element (row, column) is stored at
// row * columns + column. at() and set() do not check their indices.
class Matrix {
public:
    Matrix(std::size_t rows, std::size_t columns) : rows_(rows), columns_(columns), values_(rows * columns, 0.0) {}
    virtual ~Matrix() = default;
    Matrix(const Matrix&) = default;
    Matrix& operator=(const Matrix&) = default;

    double at(std::size_t row, std::size_t column) const { return values_[row * columns_ + column]; }
    void set(std::size_t row, std::size_t column, double value) { values_[row * columns_ + column] = value; }
    double& operator()(std::size_t row, std::size_t column) { return values_[row * columns_ + column]; }
    double operator()(std::size_t row, std::size_t column) const { return values_[row * columns_ + column]; }

    std::size_t rowCount() const { return rows_; }
    std::size_t columnCount() const { return columns_; }
    double* data() { return values_.data(); }
    const double* data() const { return values_.data(); }
    void reset();

protected:
    std::size_t rows_;
    std::size_t columns_;
    std::vector<double> values_;
};

// A row of n values.
class RowVector {
public:
    explicit RowVector(std::size_t n) : values_(n, 0.0) {}
    std::size_t size() const { return values_.size(); }
    double at(std::size_t i) const { return values_[i]; }
    void set(std::size_t i, double value) { values_[i] = value; }
    double* data() { return values_.data(); }
    const double* data() const { return values_.data(); }

private:
    std::vector<double> values_;
};

// An n x 1 matrix.
class ColumnVector : public Matrix {
public:
    explicit ColumnVector(std::size_t n) : Matrix(n, 1) {}
    std::size_t size() const { return rows_; }
    double at(std::size_t i) const { return values_[i]; }
    void set(std::size_t i, double value) { values_[i] = value; }
    double& operator[](std::size_t i) { return values_[i]; }
    double operator[](std::size_t i) const { return values_[i]; }
};

} // namespace matrix
} // namespace math
