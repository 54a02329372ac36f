/*
 * Literals with static storage, so a failure record can carry the bare pointer up the tree without
 * copying or owning the text.
 */
#pragma once

// The failure messages of the filter node queries.
namespace Qel::Tessik::GeometricFilterMessages {

inline constexpr const char* kNotALeaf = "Node isn't a leaf.";
inline constexpr const char* kNoPointQuery = "Point query doesn't support geometry type.";
inline constexpr const char* kNoExtentsQuery = "Extents query doesn't support geometry type.";
inline constexpr const char* kNoNegationExtents = "Extents query doesn't support negations.";
inline constexpr const char* kNoChildExtents = "Failed to find axis extents for both nodes.";
inline constexpr const char* kInvalidExtents = "Invalid extents computed.";

}  // namespace Qel::Tessik::GeometricFilterMessages
