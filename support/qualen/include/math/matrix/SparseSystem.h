#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace math {
namespace matrix {

// An n x n system A x = b with few nonzeros per row (a flow network's mass
// balances and pressure drops), solved by partial-pivot LU on equilibrated
// rows that visits only the nonzeros and the fill they make.
//
// The caller declares the nonzero places by writing them (operator()); they
// stay from solve to solve, so an iteration that writes the same places
// again only refreshes values. clear() forgets them. A matrix is singular
// (math::matrix::Exception code 3) when a row is all zero or when the best
// pivot of a column, measured against the largest magnitude of its row in
// the original matrix, falls to LinearSystem::pivotThreshold or below, as
// for LinearSystem::solveInto(). Columns are eliminated in their order; the
// pivot is the row of the largest measure among those holding the column.
// Nothing is allocated once the storage has grown to the pattern's needs.
class SparseSystem {
public:
    explicit SparseSystem(std::size_t n);

    std::size_t size() const { return n_; }
    // Entry (i, j), declared a nonzero place (0 until written) on first use.
    double& operator()(std::size_t i, std::size_t j);
    // Forgets every place and value.
    void clear();
    // x = A^-1 b; A is left as it was; b and x must not alias.
    void solveInto(const double* b, double* x);

private:
    void factor();

    std::size_t n_;
    std::vector<double> a_;
    std::vector<std::uint8_t> present_;
    std::vector<std::vector<std::size_t>> rowColumns_;
    // The factor: values with fill, its places by row and by column.
    std::vector<double> lu_;
    std::vector<std::uint8_t> luPresent_;
    std::vector<std::vector<std::size_t>> luRowColumns_;
    std::vector<std::vector<std::size_t>> luColumnRows_;
    std::vector<double> scale_;
    std::vector<std::uint8_t> pivoted_;
    // The row pivoted for column k.
    std::vector<std::size_t> pivotRow_;
    std::vector<double> y_;
};

} // namespace matrix
} // namespace math
