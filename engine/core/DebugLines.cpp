/*
 * Keeps one list of lines per source address and joins the lists on request. The address is only
 * compared, never dereferenced.
 */
#include "engine/core/DebugLines.h"

namespace engine {

void DebugLineSink::Set(const void* source, const std::vector<DebugLine>& lines) {
    for (auto it = m_sets.begin(); it != m_sets.end(); ++it) {
        if (it->first == source) {
            if (lines.empty())
                m_sets.erase(it);  // a source gone quiet leaves no entry behind
            else
                it->second = lines;
            // Leaving at once matters, since erase has invalidated the iterator. A source that
            // returns later joins at the end.
            return;
        }
    }
    if (!lines.empty())
        m_sets.emplace_back(source, lines);
}

std::vector<DebugLine> DebugLineSink::All() const {
    std::vector<DebugLine> all;
    for (const auto& [source, set] : m_sets)
        all.insert(all.end(), set.begin(), set.end());
    return all;
}

void DebugLineSink::Clear() {
    m_sets.clear();
}

}  // namespace engine
