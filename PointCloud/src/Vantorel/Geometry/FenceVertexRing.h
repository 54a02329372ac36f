#pragma once

#include <boost/geometry/core/tags.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/iterator/iterator_facade.hpp>
#include <cstddef>
#include <cstdint>

namespace Qel::Tessik {

using FencePoint = boost::geometry::model::d2::point_xy<double>;

// Walks V0 ... Vn-1 and then V0 again, reading each vertex straight from the fence's array, so
// that Boost.Geometry sees a closed ring without one being built per query.
class ClosedVertexIterator
    : public boost::iterator_facade<ClosedVertexIterator, FencePoint,
                                    boost::random_access_traversal_tag, FencePoint> {
public:
    ClosedVertexIterator() = default;
    ClosedVertexIterator(const double (*vertexArray)[2], std::uint64_t vertexCount,
                         std::uint64_t position)
        : vertices(vertexArray), count(vertexCount), index(position) {}

private:
    friend class boost::iterator_core_access;

    FencePoint dereference() const {
        const double(&vertex)[2] = vertices[index == count ? 0 : index];
        return FencePoint(vertex[0], vertex[1]);
    }
    bool equal(const ClosedVertexIterator& other) const { return index == other.index; }
    void increment() { ++index; }
    void decrement() { --index; }
    void advance(std::ptrdiff_t steps) { index += steps; }
    std::ptrdiff_t distance_to(const ClosedVertexIterator& other) const {
        return static_cast<std::ptrdiff_t>(other.index) - static_cast<std::ptrdiff_t>(index);
    }

    const double (*vertices)[2] = nullptr;
    std::uint64_t count = 0;
    std::uint64_t index = 0;
};

// A closed ring view of a vertex array: count + 1 points, the last repeating the first.
struct FenceVertexRing {
    using iterator = ClosedVertexIterator;
    using const_iterator = ClosedVertexIterator;

    const double (*vertices)[2];
    std::uint64_t count;

    const_iterator begin() const { return {vertices, count, 0}; }
    const_iterator end() const { return {vertices, count, count + 1}; }
};

}  // namespace Qel::Tessik

namespace boost::geometry::traits {

template <>
struct tag<Qel::Tessik::FenceVertexRing> {
    using type = ring_tag;
};

}  // namespace boost::geometry::traits
