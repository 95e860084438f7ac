#pragma once

#include <queue>
#include <unordered_map>

#include "game/golems/pathfinding/Graph.h"

namespace Pathfinding {

/// An estimate of what it still costs to get from a node to the goal.
template <class T> struct AStarHeuristic {
    using Function = std::function<float(const Node<T>& goal, const Node<T>& candidate)>;

    Function func;

    static AStarHeuristic EuclideanDistance() {
        return {[](const Node<T>& goal, const Node<T>& node) { return engine::Distance(goal.Content, node.Content); }};
    }

    operator const Function&() const { return func; }
};

/// Finds the cheapest way through a graph, which must outlive it.
template <class T> class AStar {
public:
    /// Each entry holds a node and the edge that leads on from it. The last holds the goal, at a cost of -1.
    using Links = std::vector<NodeWithEdge<T>>;

    AStar(IGraph<T>& graph, AStarHeuristic<T> heuristic) : _graph(graph), _heuristic(std::move(heuristic)) {}

    // Both throw `ArgumentError` for a node that the graph does not hold.
    void SetStart(const Node<T>& s) { _start = Require(s, &NoStartMessage); }
    void SetGoal(const Node<T>& g) { _goal = Require(g, &NoGoalMessage); }
    void SetHeuristic(AStarHeuristic<T> h) { _heuristic = std::move(h); }

    /// The result of the last search.
    const Links& Path() const { return path; }

    /// False if the goal is out of reach, or is the start. Drops the graph's unlinked nodes.
    bool FindPath() {
        RequireEnds();
        Cleanup();
        _costSoFar[_start->Content] = 0;
        Enqueue(_start, 0);
        while (!_frontier.empty()) {
            const NodePtr<T> current = _frontier.top().node;
            _frontier.pop();
            if (*current == *_goal) break;
            Expand(*current);
        }
        bool found = false;
        path = GetPath(found);
        return found;
    }

    /// Follows the last search back from the goal.
    Links GetPath(bool& foundPath) const {
        RequireEnds();
        foundPath = false;
        Links links{{_goal, -1}};
        while (*links.back().node != *_start) {
            const auto back = _cameFrom.find(links.back().node->Content);
            if (back == _cameFrom.end()) return links;
            links.push_back(back->second);
        }
        std::ranges::reverse(links);
        foundPath = links.size() > 1;
        return links;
    }

private:
    struct Entry {
        float priority;
        int order;
        NodePtr<T> node;

        /// The queue gives its greatest first: the lowest priority, and of those the earliest.
        bool operator<(const Entry& other) const {
            return std::pair(priority, order) > std::pair(other.priority, other.order);
        }
    };

    struct Hash {
        std::size_t operator()(const T& content) const { return HashOf(content); }
    };

    NodePtr<T> Require(const Node<T>& node, std::string (*complaint)(const std::string&)) const {
        if (NodePtr<T> found = _graph.FindNode(node)) return found;
        throw engine::ArgumentError(complaint(node.ToString()));
    }

    void RequireEnds() const {
        if (!_start || !_goal) throw engine::ArgumentError("[AStar] A search needs a start and a goal.");
    }

    void Cleanup() {
        _frontier = {};
        _cameFrom.clear();
        _costSoFar.clear();
        queued = 0;
        _graph.CleanupDisconnectedNodes();
    }

    void Enqueue(NodePtr<T> node, float priority) { _frontier.push({priority, queued++, std::move(node)}); }

    /// A node that is reached more cheaply is simply queued again.
    void Expand(const Node<T>& current) {
        for (const NodePtr<T>& next : _graph.Neighbours(current)) {
            const float cost = _costSoFar.at(current.Content) + _graph.Cost(current, *next);
            const auto [known, isNew] = _costSoFar.try_emplace(next->Content, cost);
            if (!isNew && !(cost < known->second)) continue;
            known->second = cost;
            Enqueue(next, cost + _heuristic.func(*_goal, *next));
            _cameFrom.insert_or_assign(next->Content, next->LinkTo(current));
        }
    }

    Links path;
    std::unordered_map<T, NodeWithEdge<T>, Hash> _cameFrom;
    std::unordered_map<T, float, Hash> _costSoFar;
    std::priority_queue<Entry> _frontier;
    int queued = 0;
    IGraph<T>& _graph;
    NodePtr<T> _start, _goal;
    AStarHeuristic<T> _heuristic;
};

}  // namespace Pathfinding
