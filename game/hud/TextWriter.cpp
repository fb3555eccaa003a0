/*
 * Types a message through a coroutine: SetText stores the message and starts Type, which on each
 * step reads the element's text back, appends the next piece and waits. m_typing is the handle by
 * which SetText and FinishMessage stop a run, so two runs never append to the same element at
 * once.
 */
#include "game/hud/TextWriter.h"

#include <vector>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/services/Tobrin.h"
#include "game/services/Umbrella.h"
#include "game/services/audio/AudioAccess.h"
#include "game/services/audio/AudioSoundList.h"

namespace TBGameplay {
namespace {

/// The message as code points, each kept as its own UTF-8 text.
std::vector<std::string> Characters(const std::string& message) {
    std::vector<std::string> out;
    for (char32_t c : engine::Utf8::Decode(message))
        out.push_back(engine::Utf8::Encode(std::u32string_view(&c, 1)));
    return out;
}

void PlayTalk() {
    TBCore::AudioAccess* audio = TBCore::Umbrella::Instance().Audio();
    if (!audio)
        return;
    if (auto sounds = audio->AudioSoundList())
        Tobrin::PlaySFX(sounds->Talk, 0, true, false, {}, 2, 1.0f);
}

}  // namespace

void TextWriter::Reflect(engine::TypeBuilder<TextWriter>& t) {
    ENGINE_FIELD(t, m_letterPause);
    ENGINE_FIELD(t, m_textComp);
    ENGINE_FIELD(t, m_sound);
    t.Method("SetText", &TextWriter::SetTextFromData);
    t.Method("FinishMessage", &TextWriter::FinishMessage);
    t.Method("ClearMessage", &TextWriter::ClearMessage);
}

void TextWriter::Awake() {
    if (!m_textComp)
        m_textComp = engine::Ref<engine::Text>(GetGameObject()->GetComponent<engine::Text>());
}

void TextWriter::SetText(const std::string& text, std::function<void()> callback) {
    // Stopped before the text is cleared, or the old run would go on adding its letters to the new
    // message.
    StopSequence(m_typing);
    ClearMessage();
    m_message = text;
    m_typing = StartSequence(Type(std::move(callback)));
}

void TextWriter::FinishMessage() {
    StopSequence(m_typing);
    m_typing = {};
    if (engine::Text* text = m_textComp.Get())
        text->SetText(m_message);
}

void TextWriter::ClearMessage() {
    if (engine::Text* text = m_textComp.Get())
        text->SetText("");
}

engine::Sequence TextWriter::Type(std::function<void()> callback) {
    // Split once up front, so a change to m_message during a wait cannot shift the indices below.
    const std::vector<std::string> chars = Characters(m_message);
    const size_t n = chars.size();
    for (size_t i = 0; i < n; ++i) {
        // Fetched again on each step because the element may go away during a wait; leaving here
        // skips the callback.
        engine::Text* text = m_textComp.Get();
        if (!text)
            co_return;
        std::string shown = text->GetText() + chars[i];
        // A one-letter tag ("<b>") goes in whole with its run and closing tag, when it closes.
        if (chars[i] == "<" && text->SupportRichText() && i + 2 < n && chars[i + 2] == ">") {
            // For "<b>hi</b>!" k stops at 5, entries 1 to 8 join the "<" already added, and i
            // becomes 8, so the next step types "!". The bound keeps k + 3 inside the list; with
            // no closing tag the "<" is typed like any other character.
            for (size_t k = i + 2; k + 3 < n; ++k) {
                if (chars[k] == "<" && chars[k + 1] == "/" && chars[k + 2] == chars[i + 1]) {
                    for (size_t j = i + 1; j <= k + 3; ++j)
                        shown += chars[j];
                    i = k + 3;
                    break;
                }
            }
        }
        text->SetText(shown);
        if (m_sound)
            PlayTalk();
        // The flag carries over between messages: starting from false, three steps go silent,
        // sound, silent, and the next message opens with a sound.
        m_sound = !m_sound;
        // The last character is followed by a wait too, so the callback runs one pause after it
        // appears.
        co_await engine::WaitForSeconds(m_letterPause);
    }
    if (callback)
        callback();
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::TextWriter, TextWriter);
