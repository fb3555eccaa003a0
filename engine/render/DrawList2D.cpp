/*
 * Collects draw lists in one shared vector; Lists returns a reference to it, so what it shows is
 * gone after Clear.
 */
#include "engine/render/DrawList2D.h"

namespace engine {
namespace {
std::vector<DrawList2D>& Queue() {
    static std::vector<DrawList2D> lists;
    return lists;
}
}  // namespace

void DrawList2DQueue::Submit(DrawList2D list) {
    Queue().push_back(std::move(list));
}
const std::vector<DrawList2D>& DrawList2DQueue::Lists() {
    return Queue();
}
void DrawList2DQueue::Clear() {
    Queue().clear();
}

}  // namespace engine
