// What the page (and the browser check) can ask the running game: the run report of the
// headless runs (races, stored level and livery), frame times and whether progress is stored.
#include <emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/GameStart.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/RunReport.h"
#include "engine/scene/GameObject.h"
#include "engine/shell/BrowserApp.h"
#include "engine/storage/web/PreferencesStoreBrowser.h"
#include "engine/ui/RectTransform.h"
#include "game/race/GameController.h"

using namespace engine;

extern "C" {

/// The report as JSON; the text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* stilt_web_report() {
    static std::string text;
    ReportProgress();
    nlohmann::json out = RunReport::Fields();
    out["browser"] = nlohmann::json::parse(BrowserApp::FrameStats());
    out["prefs"] = {{"saves", PreferencesStoreBrowser::Saves()},
                    {"confirmed", PreferencesStoreBrowser::ConfirmedSaves()},
                    {"write_failed", PreferencesStoreBrowser::WriteFailed()},
                    {"kept", PreferencesStoreBrowser::Kept()}};
    // The race's state ("START_SCREEN", "PRE_RACE", "RACE", "POST_RACE"), whether it is paused,
    // and the pictures drawn so far (a paused game draws none).
    if (const GameController* controller = GameController::Instance()) {
        const auto state = static_cast<size_t>(controller->GetGameState());
        out["game_state"] = EnumNames<GameController::GameState>::Names()[state];
        out["paused"] = controller->IsPaused();
    }
    out["frames_drawn"] = RenderSystem::Get().FramesDrawn();
    // Where the start screen's PLAY button is, in fractions of the canvas from its top-left.
    if (GameObject* play = GameObject::Find("PlayButton")) {
        const RenderSystem& rs = RenderSystem::Get();
        if (auto* rect = play->GetComponent<RectTransform>();
            rect && rs.TargetWidth() > 0 && rs.TargetHeight() > 0) {
            const Rect r = rect->ScreenRect();
            out["play_button"] = {(r.x + r.width / 2) / rs.TargetWidth(),
                                  1.0f - (r.y + r.height / 2) / rs.TargetHeight()};
        }
    }
    text = out.dump();
    return text.c_str();
}

/// Starts the frame-time samples afresh (the check calls it when a race begins).
EMSCRIPTEN_KEEPALIVE void stilt_web_reset_frame_stats() {
    BrowserApp::ResetFrameStats();
}
}
