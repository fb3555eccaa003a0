#pragma once
// Remembers which collider pairs touched in the previous step and turns this step's set into
// enter, stay and exit reports.
#include <utility>
#include <vector>

#include "engine/physics/detail/PhysicsTypes.h"

namespace engine::detail {

/// An unordered pair of colliders, kept with the smaller id first.
struct ColliderPair {
    ColliderId a = 0;
    ColliderId b = 0;

    /// The pair of x and y in canonical order.
    static ColliderPair Of(ColliderId x, ColliderId y) {
        return x < y ? ColliderPair{x, y} : ColliderPair{y, x};
    }
    auto operator<=>(const ColliderPair&) const = default;
    /// True when the pair contains the collider.
    bool Has(ColliderId id) const { return a == id || b == id; }
};

/// Pair set of the last step and the diff against the current one.
class ContactTracker {
public:
    /// What changed between the previous step and this one; every list is sorted.
    struct Diff {
        std::vector<ColliderPair> entered;
        std::vector<ColliderPair> stayed;
        std::vector<ColliderPair> exited;
    };

    /// Replaces the remembered set with `current` (any order, duplicates allowed) and returns the
    /// diff.
    Diff Update(std::vector<ColliderPair> current);
    /// Forgets every pair with the collider and returns them (sorted): they end with an exit.
    std::vector<ColliderPair> Remove(ColliderId id);
    /// True when the pair touched in the last step.
    bool Contains(const ColliderPair& pair) const;
    /// The pairs of the last step, sorted.
    const std::vector<ColliderPair>& Pairs() const { return m_pairs; }

private:
    std::vector<ColliderPair> m_pairs;
};

}  // namespace engine::detail
