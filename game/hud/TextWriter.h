#pragma once
// Types a message into a text element one character per step (m_letterPause seconds apart),
// with the talking sound on every second step. A one-letter rich-text run ("<b>bold</b>") is
// shown whole in one step, never as half a tag. Characters are whole code points, so names and
// lines in any script type cleanly.
//
//   writer->SetText("Ready?", [] { ... });   // the callback runs after the last character
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Text;
}

namespace TBGameplay {

/// The typewriter text.
class TextWriter : public engine::Component {
public:
    /// Designer fields and the methods data may call by name.
    static void Reflect(engine::TypeBuilder<TextWriter>& t);

    /// Stops any typing, empties the text and types text; callback (may be empty) runs at the
    /// end of this typing only.
    void SetText(const std::string& text, std::function<void()> callback);
    /// Stops typing and shows the whole message (the stopped typing's callback never runs).
    void FinishMessage();
    /// Empties the text element (typing in progress goes on).
    void ClearMessage();

    /// Creation: falls back to the text element on the same object.
    void Awake();

    float m_letterPause = 0.015f;
    std::string m_message;
    engine::Ref<engine::Text> m_textComp;
    bool m_sound = false;

private:
    engine::Sequence Type(std::function<void()> callback);
    void SetTextFromData(std::string text) { SetText(text, {}); }
    engine::SequenceHandle m_typing;
};

}  // namespace TBGameplay
