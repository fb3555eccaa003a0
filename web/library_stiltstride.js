// JavaScript the engine's browser back-end links against.
mergeInto(LibraryManager.library, {
  // SDL's browser audio calls its mixing callback through dynCall, which this Emscripten
  // release leaves out unless something asks for it.
  stilt_web_link_audio_callbacks__deps: ["$dynCall"],
  stilt_web_link_audio_callbacks: function () {},
});
