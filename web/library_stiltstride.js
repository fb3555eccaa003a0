// JavaScript the engine's browser back-end links against.
mergeInto(LibraryManager.library, {
  // SDL's browser audio calls its mixing callback through dynCall, which this Emscripten
  // release leaves out unless something asks for it.
  stilt_web_link_audio_callbacks__deps: ["$dynCall"],
  stilt_web_link_audio_callbacks: function () {},
  // The pixel ratio the canvas is drawn at: the screen's, or less when the game has found the
  // screen's resolution too dear for this device (Module.stiltPixelRatioCap).
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == "number" && devicePixelRatio) || 1.0;
    return Module.stiltPixelRatioCap ? Math.min(ratio, Module.stiltPixelRatioCap) : ratio;
  },
});
