/*
 * Checks trees of GeometricFilterNode: how they are built, what they answer to point and extents
 * queries, and who owns what. A leaf passes a query to the functions stored in its geometry; a
 * combined node asks its children and merges their answers, and failures come back as a Status
 * naming the reporting function. A node deletes the geometry it holds when it is destroyed, and
 * shares its children through NodePtr. Later tests cover refused cycles, copied nodes and host
 * classes derived from the geometry structs. Results arrive through reference parameters, which
 * several tests fill beforehand to see whether a failing call wrote to them.
 */
#include "Qel/Tessik/GeometricFilterNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "GeometryTestSupport.h"
#include "Qel/Tessik/FenceGeometries.h"
#include "Qel/Tessik/PlaneGeometries.h"
#include "Qel/Tessik/SolidGeometries.h"
#include "StatusAssertions.h"

namespace Qel::Tessik {
namespace {

using NodePtr = std::shared_ptr<GeometricFilterNode>;
using Testing::ExpectVectorNear;
using Testing::StatusIs;

// Statuses carry the name of the function that made them. Leaves report the names ending in
// ForLeaf, empty and combined nodes the plain ones, so comparing the name also shows at which
// level a query was decided.
constexpr const char* kContainsPoint = "Qel::Tessik::GeometricFilterNodeData::ContainsPoint";
constexpr const char* kContainsPointForLeaf =
    "Qel::Tessik::GeometricFilterNodeData::ContainsPointForLeaf";
constexpr const char* kGetAxisExtents = "Qel::Tessik::GeometricFilterNodeData::GetAxisExtents";
constexpr const char* kGetAxisExtentsForLeaf =
    "Qel::Tessik::GeometricFilterNodeData::GetAxisExtentsForLeaf";

const double kOrigin[3] = {0, 0, 0};

// Takes ownership of `geometry`: the node deletes it on destruction, so callers pass a fresh
// object from new and do not delete it.
NodePtr Leaf(GeometryBase* geometry) {
    auto node = std::make_shared<GeometricFilterNode>();
    node->SetGeometry(geometry);
    return node;
}

NodePtr Combined(const NodePtr& left, const NodePtr& right, bool isUnion) {
    auto node = std::make_shared<GeometricFilterNode>();
    node->Combine(left, right, isUnion);
    return node;
}

// A single child turns the node into a Negation, so the value of isUnion has no effect here.
NodePtr Negated(const NodePtr& child) {
    return Combined(child, nullptr, true);
}

// (x, y, z) is the centre and `edge` the full length, so an edge of 2 around 0 spans -1 to 1.
NodePtr BoxLeaf(double x, double y, double z, double edge) {
    return Leaf(new AxisAlignedBox({x, y, z}, {edge, edge, edge}));
}

NodePtr UnitSphereLeaf() {
    return Leaf(new Sphere(kOrigin, 1));
}

NodePtr UpwardHalfPlaneLeaf() {
    return Leaf(new HalfPlane(kOrigin, {0, 0, 1}));
}

// The answer of a successful point query.
bool Inside(const GeometricFilterNode& node, const double (&point)[3], double tolerance) {
    bool isInside = false;
    const Status status = node.ContainsPoint(point, isInside, tolerance);
    EXPECT_TRUE(status.IsOk()) << status.GetMessage();
    return isInside;
}

TEST(GeometricFilterNodeTest, FreshNodeIsEmpty) {
    const GeometricFilterNode node;
    EXPECT_TRUE(node.IsEmpty());
    EXPECT_TRUE(node.CheckFilter());
    EXPECT_EQ(node.GetGeometry(), nullptr);
    EXPECT_EQ(node.GetNodeType(), NodeTypeEnum::Empty);
    EXPECT_EQ(node.GetLeftNode(), nullptr);
    EXPECT_EQ(node.GetRightNode(), nullptr);

    // The point query succeeds on an empty node without giving an answer, while the extents query
    // fails. A caller therefore has to set the flag itself before asking.
    bool isInside = true;
    EXPECT_TRUE(StatusIs(node.ContainsPoint(kOrigin, isInside, 0), 0, "", kContainsPoint));
    EXPECT_TRUE(isInside) << "an empty node leaves the flag as it was";
    double center[3];
    double size[3];
    EXPECT_TRUE(StatusIs(node.GetAxisExtents(center, size), -1,
                         "Failed to find axis extents for both nodes.", kGetAxisExtents));
}

TEST(GeometricFilterNodeTest, SetGeometryOfNullChangesNothing) {
    GeometricFilterNode node;
    node.SetGeometry(nullptr);
    EXPECT_TRUE(node.IsEmpty());
    node.SetGeometry(new Sphere(kOrigin, 1));
    node.SetGeometry(nullptr);
    EXPECT_EQ(node.GetNodeType(), NodeTypeEnum::Leaf);
    EXPECT_NE(node.GetGeometry(), nullptr);
}

TEST(GeometricFilterNodeTest, ReplacedGeometryIsReleasedToTheCaller) {
    GeometricFilterNode node;
    auto* first = new Sphere(kOrigin, 1);
    node.SetGeometry(first);
    node.SetGeometry(new Sphere(kOrigin, 5));
    EXPECT_TRUE(Inside(node, {3, 0, 0}, 0));
    // The node no longer deletes the first sphere; the caller does.
    delete first;
}

// The number of children comes first: isUnion matters only when both are given, and with none the
// node still becomes a Negation instead of staying empty.
TEST(GeometricFilterNodeTest, CombineChoosesTheNodeType) {
    const NodePtr a = UnitSphereLeaf();
    const NodePtr b = BoxLeaf(0, 0, 0, 1);
    const struct {
        const char* name;
        NodePtr left;
        NodePtr right;
        bool isUnion;
        NodeTypeEnum type;
    } cases[] = {
        {"both, union", a, b, true, NodeTypeEnum::Union},
        {"both, intersection", a, b, false, NodeTypeEnum::Intersection},
        {"left only", a, nullptr, true, NodeTypeEnum::Negation},
        {"right only", nullptr, a, false, NodeTypeEnum::Negation},
        {"neither", nullptr, nullptr, true, NodeTypeEnum::Negation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const NodePtr node = Combined(c.left, c.right, c.isUnion);
        EXPECT_EQ(node->GetNodeType(), c.type);
        EXPECT_EQ(node->GetLeftNode(), c.left);
        EXPECT_EQ(node->GetRightNode(), c.right);
        EXPECT_FALSE(node->IsEmpty());
        EXPECT_EQ(node->GetGeometry(), nullptr);
    }
}

TEST(GeometricFilterNodeTest, ValidityOfTrees) {
    // SetGeometry after Combine turns the node into a Leaf but leaves both children attached, a
    // mixture that CheckFilter rejects.
    const NodePtr leafWithChildren = Combined(UnitSphereLeaf(), UnitSphereLeaf(), true);
    leafWithChildren->SetGeometry(new Sphere(kOrigin, 1));
    // An empty node passes CheckFilter by itself, but below a union or a negation it makes the
    // tree invalid. The check goes down through the levels, as the deep invalid leaf shows.
    const NodePtr empty = std::make_shared<GeometricFilterNode>();
    const struct {
        const char* name;
        NodePtr node;
        bool valid;
    } cases[] = {
        {"leaf", UnitSphereLeaf(), true},
        {"union", Combined(UnitSphereLeaf(), BoxLeaf(0, 0, 0, 1), true), true},
        {"negated intersection", Negated(Combined(UnitSphereLeaf(), UpwardHalfPlaneLeaf(), false)),
         true},
        {"right-side negation", Combined(nullptr, UnitSphereLeaf(), true), true},
        {"negation without child", Combined(nullptr, nullptr, true), false},
        {"leaf with children", leafWithChildren, false},
        {"union with an empty child", Combined(UnitSphereLeaf(), empty, true), false},
        {"negation of an empty node", Negated(empty), false},
        {"deep invalid leaf", Negated(Combined(UnitSphereLeaf(), leafWithChildren, false)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.node->CheckFilter(), c.valid);
    }
    EXPECT_EQ(leafWithChildren->GetGeometry(), nullptr) << "only a valid leaf gives its geometry";
}

TEST(GeometricFilterNodeTest, LeafAnswersWithItsGeometry) {
    auto* sphere = new Sphere(kOrigin, 1);
    const NodePtr leaf = Leaf(sphere);
    EXPECT_EQ(leaf->GetGeometry(), sphere);
    bool isInside = false;
    EXPECT_TRUE(
        StatusIs(leaf->ContainsPoint({0.95, 0, 0}, isInside, 0), 0, "", kContainsPointForLeaf));
    EXPECT_TRUE(isInside);
    EXPECT_FALSE(Inside(*leaf, {1.05, 0, 0}, 0));
    EXPECT_TRUE(Inside(*leaf, {1.05, 0, 0}, 0.1));
}

TEST(GeometricFilterNodeTest, NegationFlipsTheTolerance) {
    const NodePtr outsideSphere = Negated(UnitSphereLeaf());
    // The sphere is asked with -0.1, so its complement grows by 0.1.
    EXPECT_TRUE(Inside(*outsideSphere, {0.95, 0, 0}, 0.1));
    EXPECT_FALSE(Inside(*outsideSphere, {0.5, 0, 0}, 0.1));
    // With tolerance 0, the point at 0.95 lies in the sphere and so not in the complement. With
    // -0.1 the sphere is asked with +0.1, reaches 1.1 and holds 1.05, so the complement shrinks.
    EXPECT_FALSE(Inside(*outsideSphere, {0.95, 0, 0}, 0));
    EXPECT_FALSE(Inside(*outsideSphere, {1.05, 0, 0}, -0.1));
    // Twice negated: the original tolerance again.
    const NodePtr twice = Negated(outsideSphere);
    EXPECT_TRUE(Inside(*twice, {1.05, 0, 0}, 0.1));
    EXPECT_FALSE(Inside(*twice, {0.95, 0, 0}, -0.1));
}

TEST(GeometricFilterNodeTest, NegationWithoutChildContainsEverything) {
    // CheckFilter rejects such a node, as ValidityOfTrees shows, but ContainsPoint does not depend
    // on that check and still succeeds with an answer.
    const NodePtr node = Combined(nullptr, nullptr, false);
    EXPECT_TRUE(Inside(*node, {1e9, -3, 0}, 0));
}

TEST(GeometricFilterNodeTest, UnionAndIntersectionOfTwoBoxes) {
    // The boxes span x from -1 to 1 and from 1 to 3 and meet in the plane x = 1. Faces count as
    // inside, so (1, 0, 0) is in both boxes, and the corner (3, 1, -1) still belongs to the right
    // one.
    const NodePtr left = BoxLeaf(0, 0, 0, 2);
    const NodePtr right = BoxLeaf(2, 0, 0, 2);
    const NodePtr unionNode = Combined(left, right, true);
    const NodePtr intersection = Combined(left, right, false);
    const struct {
        double point[3];
        bool inUnion;
        bool inIntersection;
    } cases[] = {{{-0.5, 0, 0}, true, false},
                 {{1, 0, 0}, true, true},
                 {{2.5, 0, 0}, true, false},
                 {{3, 1, -1}, true, false},
                 {{1, 1.5, 0}, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point[0]);
        EXPECT_EQ(Inside(*unionNode, c.point, 0), c.inUnion);
        EXPECT_EQ(Inside(*intersection, c.point, 0), c.inIntersection);
    }
}

// A bare base and the camera frustum answer neither query.
TEST(GeometricFilterNodeTest, LeafWithoutQueriesFails) {
    const double matrix[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const NodePtr leaves[] = {Leaf(new GeometryBase(GeometryTypeEnum::Sphere)),
                              Leaf(new CameraFrustum({0, 0}, matrix, matrix, 1, 2))};
    for (const NodePtr& leaf : leaves) {
        SCOPED_TRACE(static_cast<int>(leaf->GetGeometry()->type));
        bool isInside = true;
        EXPECT_TRUE(StatusIs(leaf->ContainsPoint(kOrigin, isInside, 0), -1,
                             "Point query doesn't support geometry type.", kContainsPointForLeaf));
        EXPECT_TRUE(isInside);
        double center[3] = {7, 7, 7};
        double size[3] = {7, 7, 7};
        EXPECT_TRUE(StatusIs(leaf->GetAxisExtents(center, size), -1,
                             "Extents query doesn't support geometry type.",
                             kGetAxisExtentsForLeaf));
        ExpectVectorNear(center, {7, 7, 7});
    }
}

// A geometry whose extents function refuses it (its struct does not match its pointers).
TEST(GeometricFilterNodeTest, LeafWhoseExtentsFunctionFails) {
    // The query functions are fields of each object, so a bare base can be given the sphere's
    // extents function. That function fails for an object that is no Sphere, and the leaf reports
    // the same message as for a missing function.
    auto* mismatched = new GeometryBase(GeometryTypeEnum::Sphere);
    const Sphere donor(kOrigin, 1);
    mismatched->getAxisAlignedBox = donor.getAxisAlignedBox;
    const NodePtr leaf = Leaf(mismatched);
    double center[3];
    double size[3];
    EXPECT_TRUE(StatusIs(leaf->GetAxisExtents(center, size), -1,
                         "Extents query doesn't support geometry type.", kGetAxisExtentsForLeaf));
}

TEST(GeometricFilterNodeTest, ChildFailurePassesUpUnchanged) {
    const NodePtr failing = Leaf(new GeometryBase(GeometryTypeEnum::CameraFrustum));
    // A failure surfaces even when the other child would settle the answer. The unit sphere
    // contains the origin, which decides a union, and the box around 5 spans 4.5 to 5.5 and leaves
    // it out, which decides an intersection; both parents fail all the same. The status keeps the
    // leaf's function name on the way up.
    const NodePtr parents[] = {Negated(failing), Combined(nullptr, failing, true),
                               Combined(UnitSphereLeaf(), failing, true),
                               Combined(failing, UnitSphereLeaf(), false),
                               // The left child alone already decides: outside the box.
                               Combined(BoxLeaf(5, 0, 0, 1), failing, false),
                               Negated(Combined(UnitSphereLeaf(), failing, false))};
    for (const NodePtr& parent : parents) {
        SCOPED_TRACE(static_cast<int>(parent->GetNodeType()));
        bool isInside = true;
        EXPECT_TRUE(StatusIs(parent->ContainsPoint(kOrigin, isInside, 0), -1,
                             "Point query doesn't support geometry type.", kContainsPointForLeaf));
        EXPECT_TRUE(isInside) << "a failed query leaves the flag unwritten";
    }
}

// One tree with its expected status and vectors. Rows that fail expect 7 everywhere, the value the
// test fills in beforehand, because a failing query writes neither vector.
struct ExtentsCase {
    const char* name;
    NodePtr node;
    int code;
    const char* message;
    const char* function;
    double center[3];
    double size[3];
};

TEST(GeometricFilterNodeTest, ExtentsOfTrees) {
    // A child without extents, be it a half-plane or a negation, drops out, and the other child's
    // extents are taken as they are, for unions and intersections alike. The query fails when both
    // children lack extents, and a negation at the root fails by itself.
    const NodePtr left = BoxLeaf(0, 0, 0, 2);
    const NodePtr right = BoxLeaf(2, 0, 0, 2);
    // Along x, `left` covers -1 to 1 and `right` 1 to 3. The union takes -1 to 3: centre 1, size
    // 4. The intersection takes the larger minimum and the smaller maximum, 1 and 1, hence size 0.
    // With the box around 5, covering 4 to 6, these are 4 and 1: centre 2.5, size 1 - 4 = -3,
    // returned with a success status. The corner contact has size 0 on all three axes and is
    // refused.
    const ExtentsCase cases[] = {
        {"box leaf", left, 0, "", kGetAxisExtentsForLeaf, {0, 0, 0}, {2, 2, 2}},
        {"union", Combined(left, right, true), 0, "", kGetAxisExtents, {1, 0, 0}, {4, 2, 2}},
        {"intersection sharing a face",
         Combined(left, right, false),
         0,
         "",
         kGetAxisExtents,
         {1, 0, 0},
         {0, 2, 2}},
        {"disjoint intersection",
         Combined(left, BoxLeaf(5, 0, 0, 2), false),
         0,
         "",
         kGetAxisExtents,
         {2.5, 0, 0},
         {-3, 2, 2}},
        {"sphere or half-plane",
         Combined(UnitSphereLeaf(), UpwardHalfPlaneLeaf(), true),
         0,
         "",
         kGetAxisExtents,
         {0, 0, 0},
         {2, 2, 2}},
        {"half-plane and sphere",
         Combined(UpwardHalfPlaneLeaf(), UnitSphereLeaf(), false),
         0,
         "",
         kGetAxisExtents,
         {0, 0, 0},
         {2, 2, 2}},
        {"union with a negation",
         Combined(Negated(left), right, true),
         0,
         "",
         kGetAxisExtents,
         {2, 0, 0},
         {2, 2, 2}},
        {"corner contact",
         Combined(BoxLeaf(0.5, 0.5, 0.5, 1), BoxLeaf(1.5, 1.5, 1.5, 1), false),
         -1,
         "Invalid extents computed.",
         kGetAxisExtents,
         {7, 7, 7},
         {7, 7, 7}},
        {"negation of a box",
         Negated(left),
         -1,
         "Extents query doesn't support negations.",
         kGetAxisExtents,
         {7, 7, 7},
         {7, 7, 7}},
        {"two half-planes",
         Combined(UpwardHalfPlaneLeaf(), UpwardHalfPlaneLeaf(), true),
         -1,
         "Failed to find axis extents for both nodes.",
         kGetAxisExtents,
         {7, 7, 7},
         {7, 7, 7}},
        {"half-plane leaf",
         UpwardHalfPlaneLeaf(),
         -1,
         "Extents query doesn't support geometry type.",
         kGetAxisExtentsForLeaf,
         {7, 7, 7},
         {7, 7, 7}},
    };
    for (const ExtentsCase& c : cases) {
        SCOPED_TRACE(c.name);
        double center[3] = {7, 7, 7};
        double size[3] = {7, 7, 7};
        EXPECT_TRUE(StatusIs(c.node->GetAxisExtents(center, size), c.code, c.message, c.function));
        ExpectVectorNear(center, c.center);
        ExpectVectorNear(size, c.size);
    }
}

// A host-derived sphere that counts its destructions.
struct CountedSphere : Sphere {
    // `destroyed` refers to a counter in the test, which has to outlive the node that holds such a
    // sphere.
    explicit CountedSphere(int& destroyedCount) : Sphere(kOrigin, 1), destroyed(destroyedCount) {}
    ~CountedSphere() override { ++destroyed; }
    int& destroyed;
};

// The type test accepts classes derived from the library's structs, across the library boundary.
TEST(GeometricFilterNodeTest, HostDerivedGeometryAnswersAsItsStruct) {
    int destroyed = 0;
    {
        const NodePtr leaf = Leaf(new CountedSphere(destroyed));
        EXPECT_TRUE(Inside(*leaf, {0.5, 0, 0}, 0));
        EXPECT_FALSE(Inside(*leaf, {1.5, 0, 0}, 0));
        double center[3];
        double size[3];
        ASSERT_TRUE(leaf->GetAxisExtents(center, size).IsOk());
        ExpectVectorNear(size, {2, 2, 2});
    }
    EXPECT_EQ(destroyed, 1) << "the node deletes its geometry through the base";
}

// A host-derived sphere that notes its destruction by name.
struct LoggedSphere : Sphere {
    LoggedSphere(double x, const char* sphereName, std::vector<std::string>& destructionLog)
        : Sphere({x, 0, 0}, 1), name(sphereName), log(destructionLog) {}
    ~LoggedSphere() override { log.emplace_back(name); }
    const char* name;
    std::vector<std::string>& log;
};

TEST(GeometricFilterNodeTest, CombinedNodeKeepsItsGeometryButAsksTheChildren) {
    // Declared before the node, because the spheres' destructors write to it and it must still
    // exist if the node is destroyed only at the end of the test.
    std::vector<std::string> log;
    auto node = std::make_unique<GeometricFilterNode>();
    node->SetGeometry(new LoggedSphere(0, "own", log));
    // Combine does not delete the geometry set before; the node becomes a Union and GetGeometry
    // gives null. The spheres around 0, 10 and 20 do not overlap, so each point below asks about
    // exactly one of them.
    node->Combine(Leaf(new LoggedSphere(10, "left", log)), Leaf(new LoggedSphere(20, "right", log)),
                  true);
    EXPECT_EQ(node->GetGeometry(), nullptr);
    EXPECT_FALSE(Inside(*node, {0, 0, 0}, 0)) << "the held geometry plays no part";
    EXPECT_TRUE(Inside(*node, {10, 0, 0}, 0));
    EXPECT_TRUE(Inside(*node, {20, 0, 0}, 0));
    EXPECT_TRUE(log.empty());
    node.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"own", "right", "left"}))
        << "the geometry goes first, then the right child, then the left";
}

TEST(GeometricFilterNodeTest, CombineReleasesTheChildrenItReplaces) {
    const NodePtr first = UnitSphereLeaf();
    // Weak pointers watch the children without keeping them alive. Once the inner block has
    // dropped the test's own references, the node is the last owner, and the second Combine must
    // free both.
    std::weak_ptr<GeometricFilterNode> oldLeft;
    std::weak_ptr<GeometricFilterNode> oldRight;
    GeometricFilterNode node;
    {
        const NodePtr left = UnitSphereLeaf();
        const NodePtr right = BoxLeaf(0, 0, 0, 1);
        oldLeft = left;
        oldRight = right;
        node.Combine(left, right, false);
    }
    EXPECT_FALSE(oldLeft.expired());
    node.Combine(nullptr, first, true);
    EXPECT_TRUE(oldLeft.expired());
    EXPECT_TRUE(oldRight.expired());
    EXPECT_EQ(node.GetLeftNode(), nullptr);
    EXPECT_EQ(node.GetRightNode(), first);
    EXPECT_EQ(node.GetNodeType(), NodeTypeEnum::Negation);
}

// A node handed itself or one of its ancestors as a child would be its own descendant: every
// walk of the tree would never end and the nodes would never be freed. Such a change is not
// made; sharing a node that is no ancestor stays allowed.
TEST(GeometricFilterNodeTest, NodeNeverBecomesItsOwnDescendant) {
    // A Negation over the union of leaf and box. Members are initialised in order of declaration,
    // so the children must stand before the nodes built from them.
    struct Tree {
        NodePtr leaf = UnitSphereLeaf();
        NodePtr box = BoxLeaf(5, 0, 0, 2);
        NodePtr parent = Combined(leaf, box, true);
        NodePtr root = Negated(parent);
    };
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
        bool made;  // whether the change is made
    };
    const Case cases[] = {
        {"combined with itself on the left", [](Tree& t) { t.root->Combine(t.root, t.box, true); },
         false},
        {"combined with itself on the right",
         [](Tree& t) { t.root->Combine(t.box, t.root, false); }, false},
        {"a leaf combined with its parent",
         [](Tree& t) { t.leaf->Combine(t.parent, nullptr, true); }, false},
        {"a leaf combined with its grandparent",
         [](Tree& t) { t.leaf->Combine(t.box, t.root, true); }, false},
        {"a leaf assigned its parent", [](Tree& t) { *t.leaf = *t.parent; }, false},
        {"an inner node combined with a shared node that is no ancestor",
         [](Tree& t) { t.parent->Combine(t.box, t.box, false); }, true},
        {"a leaf assigned a node beside it", [](Tree& t) { *t.leaf = *t.box; }, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        // Declared outside the block so that it can be checked after the tree is gone. A cycle
        // that takes in the root would keep it alive, and this pointer would not expire.
        std::weak_ptr<GeometricFilterNode> root;
        {
            Tree tree;
            root = tree.root;
            const NodeTypeEnum leafType = tree.leaf->GetNodeType();
            const NodeTypeEnum rootType = tree.root->GetNodeType();
            const NodePtr rootLeft = tree.root->GetLeftNode();
            row.change(tree);
            if (!row.made) {
                ASSERT_EQ(tree.leaf->GetNodeType(), leafType);
                ASSERT_EQ(tree.leaf->GetLeftNode(), nullptr);
                ASSERT_EQ(tree.root->GetNodeType(), rootType);
                ASSERT_EQ(tree.root->GetLeftNode(), rootLeft);
            }
            EXPECT_TRUE(tree.root->CheckFilter());
            bool isInside = false;
            EXPECT_TRUE(tree.root->ContainsPoint({5, 0, 0}, isInside, 0).IsOk());
        }
        EXPECT_TRUE(root.expired()) << "the tree was freed";
    }
}

// A node shared between trees may be given new contents by assignment while another thread
// builds and drops parents of it: the parents' count on the node must neither be lost nor land
// on storage the assignment freed, and a cycle through a remaining parent is still refused.
TEST(GeometricFilterNodeTest, AssignmentWhileParentsComeAndGoOnAnotherThread) {
    const NodePtr shared = UnitSphereLeaf();
    GeometricFilterNode contents;
    contents.SetGeometry(new Sphere(kOrigin, 2));
    std::atomic<bool> done{false};
    // Each round of the thread builds a Negation over `shared` and drops it at once, so parents
    // attach and detach while the main thread assigns. The thread asks no queries of the node.
    std::thread otherTree([&] {
        while (!done.load()) {
            Negated(shared);
        }
    });
    for (int i = 0; i < 100000; ++i) {
        *shared = contents;
    }
    // Must come before join, or the other thread's loop would not end.
    done.store(true);
    otherTree.join();

    // After the race, the node is offered a real parent of its own as a child. The refusal shows
    // that the parent is still known to the node after all the assignments. The negation is false
    // at 1.5 because that point lies within radius 2; the first sphere, of radius 1, would give
    // true.
    const NodePtr parent = Negated(shared);
    shared->Combine(parent, nullptr, true);
    ASSERT_EQ(shared->GetNodeType(), NodeTypeEnum::Leaf);
    ASSERT_EQ(shared->GetLeftNode(), nullptr);
    EXPECT_FALSE(Inside(*parent, {1.5, 0, 0}, 0));  // the assigned sphere of radius 2
}

TEST(GeometricFilterNodeTest, CopiesOwnTheirOwnDataAndGeometry) {
    int destroyed = 0;
    const NodePtr child = BoxLeaf(5, 0, 0, 2);
    auto original = std::make_unique<GeometricFilterNode>();
    original->SetGeometry(new CountedSphere(destroyed));
    // Two ways of copying: construction, and assignment onto a node that already has a child.
    // Either way the copy becomes a Leaf with a geometry object of its own, so it must go on
    // answering after the original is gone.
    GeometricFilterNode copied(*original);
    GeometricFilterNode assigned;
    assigned.Combine(child, nullptr, true);
    assigned = *original;
    EXPECT_NE(copied.GetGeometry(), original->GetGeometry());
    EXPECT_NE(assigned.GetGeometry(), original->GetGeometry());
    original.reset();
    EXPECT_EQ(destroyed, 1);
    for (const GeometricFilterNode* node : {&copied, &assigned}) {
        EXPECT_EQ(node->GetNodeType(), NodeTypeEnum::Leaf);
        EXPECT_TRUE(Inside(*node, {0.5, 0, 0}, 0));
        EXPECT_FALSE(Inside(*node, {1.5, 0, 0}, 0));
    }
    // Assigning a node to itself must keep its geometry; freeing the old one before copying it
    // would lose it.
    const GeometricFilterNode& sameNode = assigned;
    assigned = sameNode;
    EXPECT_TRUE(Inside(assigned, {0.5, 0, 0}, 0));
}

TEST(GeometricFilterNodeTest, CopiesShareTheChildren) {
    const NodePtr left = UnitSphereLeaf();
    const NodePtr right = BoxLeaf(3, 0, 0, 2);
    GeometricFilterNode original;
    original.Combine(left, right, true);
    // The copy holds the same child pointers and no copies of the subtrees, so a later change to a
    // child shows through both nodes.
    const GeometricFilterNode copied(original);
    EXPECT_EQ(copied.GetNodeType(), NodeTypeEnum::Union);
    EXPECT_EQ(copied.GetLeftNode(), left);
    EXPECT_EQ(copied.GetRightNode(), right);
    EXPECT_TRUE(Inside(copied, {3, 0, 0}, 0));
}

// Yields the struct itself. OneOfEachQueryableKind needs a template as its argument, and with this
// one `new Made<Sphere>` creates a plain Sphere.
template <typename Geometry>
using LibraryStruct = Geometry;

// A host's class that adds to a library struct and leaves its query functions as they are.
template <typename Geometry>
struct HostDerived : Geometry {
    using Geometry::Geometry;
    int hostField = 0;
};

// One geometry of each kind with a point test, each made as Made<struct>.
template <template <typename> class Made>
std::vector<GeometryBase*> OneOfEachQueryableKind() {
    // The returned objects come from new and have no owner yet; the caller hands each to a node,
    // which then deletes it.
    const double identity3[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double square[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const double edges[2][2] = {{2, 0}, {0, 2}};
    // (0, 0, 0.25) lies inside each of these shapes and (0, 0, -20) outside, so the copy test can
    // use the same two points for all kinds.
    return {
        new Made<Cylinder>(kOrigin, {0, 0, 1}, 1),
        new Made<Sphere>(kOrigin, 1),
        new Made<OrientedBox>(kOrigin, identity3, {1, 1, 1}),
        new Made<AxisAlignedBox>(kOrigin, {1, 1, 1}),
        new Made<HalfPlane>(kOrigin, {0, 0, 1}),
        new Made<PlaneSlice>(kOrigin, {0, 0, 1}, 1),
        new Made<PolygonFence>(square, 4, Testing::kIdentity, -1, 1),
        new Made<CircleFence>({0, 0}, 1, Testing::kIdentity, -1, 1),
        new Made<OrientedRectangleFence>({0, 0}, edges, Testing::kIdentity, -1, 1),
        new Made<AxisAlignedRectangleFence>({0, 0}, {2, 2}, Testing::kIdentity, -1, 1),
    };
}

// Copies of the library's structs, and of host classes derived from them that keep the
// library's query functions, answer as the original did.
TEST(GeometricFilterNodeTest, CopiesEveryGeometryKind) {
    for (const bool hostDerived : {false, true}) {
        const std::vector<GeometryBase*> geometries = hostDerived
                                                          ? OneOfEachQueryableKind<HostDerived>()
                                                          : OneOfEachQueryableKind<LibraryStruct>();
        for (GeometryBase* geometry : geometries) {
            // Read now, because the geometry is deleted together with `original` before the copy's
            // type is compared.
            const GeometryTypeEnum type = geometry->type;
            SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(type)
                                              << (hostDerived ? ", host-derived" : ""));
            auto original = std::make_unique<GeometricFilterNode>();
            original->SetGeometry(geometry);
            const GeometricFilterNode copied(*original);
            original.reset();
            EXPECT_EQ(copied.GetGeometry()->type, type);
            EXPECT_TRUE(Inside(copied, {0, 0, 0.25}, 0));
            EXPECT_FALSE(Inside(copied, {0, 0, -20}, 0));
        }
    }
}

// For each call of a host query function below: whether it was handed an object of its type.
std::vector<bool>& HandedOwnType() {
    // One log for the whole test program, which lambdas without captures can reach. It keeps its
    // entries between calls, so each case has to clear it first.
    static std::vector<bool> handed;
    return handed;
}

template <typename Own>
Own* RecordedCast(GeometryBase* geometry) {
    // Gives null, and logs false, when the object is neither an Own nor derived from it. The point
    // tests below turn the result into their answer.
    auto* own = dynamic_cast<Own*>(geometry);
    HandedOwnType().push_back(own != nullptr);
    return own;
}

// A host's own geometry with its own query functions, which expect to be handed one of its own.
struct HostGeometry : GeometryBase {
    explicit HostGeometry(GeometryTypeEnum kind) : GeometryBase(kind) {
        // Ignores the point and says true for any object of the host's type, so a true answer
        // shows that the function ran on the right kind of object.
        isPointInsideGeometry = [](GeometryBase* geometry, const double(&)[3], double) {
            return RecordedCast<HostGeometry>(geometry) != nullptr;
        };
        getAxisAlignedBox = [](GeometryBase* geometry, double(&center)[3], double(&size)[3]) {
            RecordedCast<HostGeometry>(geometry);
            std::fill(center, center + 3, 0.0);
            std::fill(size, size + 3, 1.0);
            return QEL_SUCCESS("HostGeometry");
        };
    }
};

// A host sphere whose point test is its own; its extents stay the library's.
struct HostPointTestSphere : Sphere {
    HostPointTestSphere() : Sphere(kOrigin, 1) {
        // Replaces the point test after the Sphere constructor has set the library's functions. A
        // copy can thus keep the extents query but not the point query.
        isPointInsideGeometry = [](GeometryBase* geometry, const double(&)[3], double) {
            return RecordedCast<HostPointTestSphere>(geometry) != nullptr;
        };
    }
};

// A copy is made as a library struct; it must not hand a host's function an object of another
// type. Queries the copy cannot keep fail as for a geometry without that query.
TEST(GeometricFilterNodeTest, CopyOfHostGeometryNeverHandsHostFunctionsAnotherType) {
    constexpr const char* kNoPointQuery = "Point query doesn't support geometry type.";
    constexpr const char* kNoExtents = "Extents query doesn't support geometry type.";
    struct Case {
        const char* what;
        std::function<GeometryBase*()> make;
        // True only for the sphere with its own point test: its extents function is the library's
        // and works on a plain Sphere as well.
        bool extentsKept;
    };
    const Case cases[] = {
        {"host type with a library kind", [] { return new HostGeometry(GeometryTypeEnum::Sphere); },
         false},
        {"host type with a kind outside the table",
         [] { return new HostGeometry(static_cast<GeometryTypeEnum>(42)); }, false},
        {"host sphere with its own point test", [] { return new HostPointTestSphere(); }, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        HandedOwnType().clear();
        GeometricFilterNode original;
        original.SetGeometry(row.make());
        const GeometricFilterNode copied(original);
        ASSERT_NE(copied.GetGeometry(), nullptr);
        EXPECT_EQ(copied.GetGeometry()->type, original.GetGeometry()->type);
        bool isInside = false;
        EXPECT_TRUE(StatusIs(copied.ContainsPoint(kOrigin, isInside, 0), -1, kNoPointQuery,
                             kContainsPointForLeaf));
        double center[3];
        double size[3];
        const Status extents = copied.GetAxisExtents(center, size);
        if (row.extentsKept) {
            EXPECT_TRUE(extents.IsOk());
        } else {
            EXPECT_TRUE(StatusIs(extents, -1, kNoExtents, kGetAxisExtentsForLeaf));
        }
        // This query also puts a true entry into the log, so the count of false entries below is
        // not taken over an empty log.
        EXPECT_TRUE(Inside(original, kOrigin, 0)) << "the original keeps its own functions";
        EXPECT_EQ(std::count(HandedOwnType().begin(), HandedOwnType().end(), false), 0)
            << "a host function was handed an object of another type";
    }
}

// A bare base is its own type, so its copy keeps whatever functions the host gave it.
TEST(GeometricFilterNodeTest, CopyOfBareBaseKeepsItsFunctions) {
    auto* bare = new GeometryBase(GeometryTypeEnum::Sphere);
    // typeid compares the exact type, so a copy made as a Sphere, as the `type` value might
    // suggest, would answer false.
    bare->isPointInsideGeometry = [](GeometryBase* geometry, const double(&)[3], double) {
        return typeid(*geometry) == typeid(GeometryBase);
    };
    GeometricFilterNode original;
    original.SetGeometry(bare);
    const GeometricFilterNode copied(original);
    EXPECT_NE(copied.GetGeometry(), bare);
    EXPECT_TRUE(Inside(copied, kOrigin, 0));
}

// A seeded cloud in [-2, 2]^3 whose inside set is known from the plain formulas: the box
// |x|, |y|, |z| <= 1 minus the open ball of radius 0.5.
TEST(GeometricFilterNodeTest, BoxMinusSphereOnASeededCloud) {
    const NodePtr boxMinusSphere =
        Combined(BoxLeaf(0, 0, 0, 2), Negated(Leaf(new Sphere(kOrigin, 0.5))), false);
    ASSERT_TRUE(boxMinusSphere->CheckFilter());
    // The generator's sequence is fixed by the C++ standard, but the distribution's results may
    // differ between standard libraries. The expected answers are therefore computed for each
    // point and not stored.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-2, 2);
    int insideCount = 0;
    for (int i = 0; i < 5000; ++i) {
        const double p[3] = {coordinate(random), coordinate(random), coordinate(random)};
        const bool inBox = std::abs(p[0]) <= 1 && std::abs(p[1]) <= 1 && std::abs(p[2]) <= 1;
        const bool inBall = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]) < 0.5;
        const bool expected = inBox && !inBall;
        ASSERT_EQ(Inside(*boxMinusSphere, p, 0), expected)
            << "(" << p[0] << ", " << p[1] << ", " << p[2] << ")";
        insideCount += expected ? 1 : 0;
    }
    // Guards against a cloud that tests one answer only. The shape fills (8 - 0.52) / 64 of the
    // cloud's cube, about 12 percent, so roughly 580 of the 5000 points should be inside.
    EXPECT_GT(insideCount, 0);
    EXPECT_LT(insideCount, 5000);
}

}  // namespace
}  // namespace Qel::Tessik
