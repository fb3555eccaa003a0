#pragma once
// A ranking table built once, on its first frame: one copy of the row model per ranked
// participant, in ranking order, under the layout. It is not refreshed afterwards (the
// real-time widget is for that). The model may be kept switched off; the rows are shown.
//
// From data: {"type": "RankingWidget", "m_cellModel": "@rowModel", "m_layout": "@rows"}
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class VerticalLayoutGroup;
}

namespace TBGameplay {

class RankingCell;

/// The static ranking table.
class RankingWidget : public engine::Component {
public:
    /// Designer fields and the methods data may call by name.
    static void Reflect(engine::TypeBuilder<RankingWidget>& t);

    /// First frame: builds the rows.
    void Start();

    engine::Ref<RankingCell> m_cellModel;
    engine::Ref<engine::VerticalLayoutGroup> m_layout;
};

}  // namespace TBGameplay
