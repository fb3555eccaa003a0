/*
 * Keeps the last step's pairs sorted and free of duplicates, which the set operations in Update
 * and the binary search in Contains depend on.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>

namespace engine::detail {

ContactTracker::Diff ContactTracker::Update(std::vector<ColliderPair> current) {
    std::sort(current.begin(), current.end());
    current.erase(std::unique(current.begin(), current.end()), current.end());
    // With (1,2) and (1,3) remembered and (1,3) and (2,4) now, (2,4) entered, (1,3) stayed and
    // (1,2) exited.
    Diff diff;
    std::set_difference(current.begin(), current.end(), m_pairs.begin(), m_pairs.end(),
                        std::back_inserter(diff.entered));
    std::set_intersection(current.begin(), current.end(), m_pairs.begin(), m_pairs.end(),
                          std::back_inserter(diff.stayed));
    std::set_difference(m_pairs.begin(), m_pairs.end(), current.begin(), current.end(),
                        std::back_inserter(diff.exited));
    m_pairs = std::move(current);
    return diff;
}

std::vector<ColliderPair> ContactTracker::Remove(ColliderId id) {
    std::vector<ColliderPair> removed;
    // The partition has to be stable: the kept pairs and the returned ones then both stay sorted.
    auto keep = std::stable_partition(m_pairs.begin(), m_pairs.end(),
                                      [id](const ColliderPair& p) { return !p.Has(id); });
    removed.assign(keep, m_pairs.end());
    m_pairs.erase(keep, m_pairs.end());
    return removed;
}

bool ContactTracker::Contains(const ColliderPair& pair) const {
    return std::binary_search(m_pairs.begin(), m_pairs.end(), pair);
}

}  // namespace engine::detail
