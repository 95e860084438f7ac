#pragma once

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "engine/types/Errors.h"
#include "game/golems/pathfinding/NodeContent.h"

namespace Pathfinding {

/// What it costs to follow a link, and whatever the graph's owner wants to know about the way.
struct GraphEdge {
    static constexpr float CostTolerance = 0.05f;

    GraphEdge(float cost, std::any edgeInfo = {}) : _cost(cost), info(std::move(edgeInfo)) {}

    float GetCost() const { return _cost; }
    std::size_t GetHashCode() const { return std::hash<float>()(_cost); }
    bool operator==(const GraphEdge& other) const { return std::abs(_cost - other._cost) < CostTolerance; }

private:
    float _cost;

public:
    std::any info;
};

template <class T> class Node;
template <class T> using NodePtr = std::shared_ptr<Node<T>>;

/// A link: an edge and the node at its far end.
template <class T> struct NodeWithEdge {
    NodeWithEdge(NodePtr<T> to, float cost, std::any info = {})
        : graphEdge(cost, std::move(info)), node(std::move(to)) {}

    GraphEdge graphEdge;
    NodePtr<T> node;
};

/// Compared by content alone, with no tolerance. A content converts to a node, for look-ups.
template <class T> class Node {
public:
    std::vector<NodeWithEdge<T>> links;
    T Content;

    Node(T content, std::any nodeInfo = {}) : Content(std::move(content)), info(std::move(nodeInfo)) {}

    const std::any& Info() const { return info; }
    std::size_t GetHashCode() const { return HashOf(Content); }
    std::string ToString() const { return TextOf(Content); }
    bool operator==(const Node& other) const { return Content == other.Content; }

    /// The first link to a node equal to `other`. Throws `ArgumentError` if there is none.
    const NodeWithEdge<T>& LinkTo(const Node& other) const {
        for (const NodeWithEdge<T>& link : links) {
            if (*link.node == other) return link;
        }
        throw engine::ArgumentError("There is no link from " + ToString() + " to " + other.ToString());
    }

private:
    std::any info;
};

template <class T> class IGraph {
public:
    using ContentTest = std::function<bool(const T&, const T&)>;

    virtual ~IGraph() = default;

    /// Appends it, even if an equal node is there already.
    virtual void AddNode(NodePtr<T> node) = 0;
    /// Takes from each node its first link to this very object, and from the graph the first node equal to it.
    virtual void RemoveNode(const Node<T>& node) = 0;
    /// Links what `FindNode` gives for the two, both ways, unless one is missing or such a link exists.
    virtual void ConnectNodes(const Node<T>& node1, const Node<T>& node2, float cost, const std::any& info = {}) = 0;
    virtual void CleanupDisconnectedNodes() = 0;
    /// Decides which contents stand for the same node; without one they must be exactly equal.
    virtual void SetContentEqualsComparer(ContentTest comparer) = 0;
    virtual void Clear() = 0;
    /// The first node that passes the content test with `node`, or null.
    virtual NodePtr<T> FindNode(const Node<T>& node) const = 0;
    /// Throws `ArgumentError` unless the two are linked.
    virtual float Cost(const Node<T>& current, const Node<T>& next) const = 0;
    virtual std::vector<NodePtr<T>> Neighbours(const Node<T>& current) const = 0;
};

/// An undirected graph. Nodes are shared, so that a path stays readable after the graph has been rebuilt.
template <class T> class Graph final : public IGraph<T> {
public:
    using ContentTest = typename IGraph<T>::ContentTest;

    /// Compares nodes by a test of their contents.
    class ContentEqualityComparer {
    public:
        explicit ContentEqualityComparer(ContentTest comparerFunc) : _comparer(std::move(comparerFunc)) {}

        bool Equals(const Node<T>& x, const Node<T>& y) const { return _comparer(x.Content, y.Content); }
        std::size_t GetHashCode(const Node<T>& node) const { return node.GetHashCode(); }

    private:
        ContentTest _comparer;
    };

    Graph() = default;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;
    ~Graph() override { Clear(); }

    void AddNode(NodePtr<T> node) override { _nodes.push_back(std::move(node)); }

    void RemoveNode(const Node<T>& node) override {
        const auto equal = std::ranges::find_if(_nodes, [&](const NodePtr<T>& held) { return *held == node; });
        for (const NodePtr<T>& held : _nodes) {
            const auto link = std::ranges::find(held->links, &node, [](const auto& to) { return to.node.get(); });
            if (link != held->links.end()) held->links.erase(link);
        }
        if (equal == _nodes.end()) return;
        removed.push_back(*equal);
        _nodes.erase(equal);
    }

    void ConnectNodes(const Node<T>& node1, const Node<T>& node2, float cost, const std::any& info = {}) override {
        const NodePtr<T> first = FindNode(node1), second = FindNode(node2);
        if (!first || !second) return;
        AddLink(*first, {second, cost, info});
        AddLink(*second, {first, cost, info});
    }

    void CleanupDisconnectedNodes() override {
        std::erase_if(_nodes, [](const NodePtr<T>& node) { return node->links.empty(); });
    }

    void SetContentEqualsComparer(ContentTest comparer) override { _contentEqualsComparerFunc = std::move(comparer); }

    void Clear() override {
        // Linked nodes own each other, and would never be freed with their links in place.
        for (std::vector<NodePtr<T>>* list : {&_nodes, &removed}) {
            for (const NodePtr<T>& node : *list) node->links.clear();
            list->clear();
        }
    }

    NodePtr<T> FindNode(const Node<T>& node) const override {
        const auto found = std::ranges::find_if(_nodes, [&](const auto& held) { return NodesEquals(*held, node); });
        return found == _nodes.end() ? nullptr : *found;
    }

    float Cost(const Node<T>& current, const Node<T>& next) const override {
        return current.LinkTo(next).graphEdge.GetCost();
    }

    std::vector<NodePtr<T>> Neighbours(const Node<T>& current) const override {
        std::vector<NodePtr<T>> neighbours;
        neighbours.reserve(current.links.size());
        for (const NodeWithEdge<T>& link : current.links) neighbours.push_back(link.node);
        return neighbours;
    }

    // The nodes, oldest first.
    auto begin() const { return _nodes.begin(); }
    auto end() const { return _nodes.end(); }
    std::size_t size() const { return _nodes.size(); }

private:
    bool NodesEquals(const Node<T>& node1, const Node<T>& node2) const {
        return _contentEqualsComparerFunc ? _contentEqualsComparerFunc(node1.Content, node2.Content) : node1 == node2;
    }

    bool NodesWithEdgesEquals(const NodeWithEdge<T>& link1, const NodeWithEdge<T>& link2) const {
        return NodesEquals(*link1.node, *link2.node) && link1.graphEdge == link2.graphEdge;
    }

    void AddLink(Node<T>& from, NodeWithEdge<T> link) const {
        const auto isSame = [&](const NodeWithEdge<T>& held) { return NodesWithEdgesEquals(held, link); };
        if (std::ranges::none_of(from.links, isSame)) from.links.push_back(std::move(link));
    }

    ContentTest _contentEqualsComparerFunc;
    std::vector<NodePtr<T>> _nodes;
    std::vector<NodePtr<T>> removed;  ///< Kept only so that `Clear` can unlink them.
};

}  // namespace Pathfinding
