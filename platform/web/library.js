// Helpers of the JavaScript runtime that SDL2's browser code calls from its
// inline JavaScript, which the linker cannot see by itself.
mergeInto(LibraryManager.library, {
  vesk_web_runtime_deps: function () {},
  vesk_web_runtime_deps__deps: ["$autoResumeAudioContext", "$dynCall"],
});
