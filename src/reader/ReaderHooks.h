#pragma once

// Connects the reader to the shared services: the book menus' selectbook and
// open_reader then open books in new readers. Called once by the frame at start-up.
namespace reader {

void registerHooks();

} // namespace reader
