#include "Qel/Tessik/GeometricFilterNode.h"

#include "Filter/GeometricFilterNodeData.h"

namespace Qel::Tessik {

GeometricFilterNode::GeometricFilterNode() : data(new GeometricFilterNodeData()) {}

GeometricFilterNode::GeometricFilterNode(const GeometricFilterNode& other)
    : data(new GeometricFilterNodeData(*other.data)) {}

GeometricFilterNode& GeometricFilterNode::operator=(const GeometricFilterNode& other) {
    // Taking the children of an ancestor would make this node its own descendant.
    if (this != &other && !data->WouldBeItsOwnDescendant(*this, other.data->leftNode.get(),
                                                         other.data->rightNode.get())) {
        // Copy first, so that a failed copy leaves this node as it was. The data object stays:
        // parents on other threads count themselves on it while this runs.
        GeometricFilterNodeData copy(*other.data);
        data->SwapContents(copy);
    }  // the copy releases what this node held
    return *this;
}

GeometricFilterNode::~GeometricFilterNode() {
    delete data;
}

void GeometricFilterNode::SetGeometry(GeometryBase* geometry) {
    data->SetGeometry(geometry);
}

void GeometricFilterNode::Combine(const std::shared_ptr<GeometricFilterNode>& left,
                                  const std::shared_ptr<GeometricFilterNode>& right, bool isUnion) {
    data->Combine(*this, left, right, isUnion);
}

bool GeometricFilterNode::CheckFilter() const {
    return data->CheckFilter();
}

GeometryBase* GeometricFilterNode::GetGeometry() const {
    return data->GetGeometry();
}

std::shared_ptr<GeometricFilterNode> GeometricFilterNode::GetLeftNode() const {
    return data->leftNode;
}

std::shared_ptr<GeometricFilterNode> GeometricFilterNode::GetRightNode() const {
    return data->rightNode;
}

NodeTypeEnum GeometricFilterNode::GetNodeType() const {
    return data->nodeType;
}

bool GeometricFilterNode::IsEmpty() const {
    return data->nodeType == NodeTypeEnum::Empty;
}

}  // namespace Qel::Tessik
