#pragma once

class AppDelegate;

// The library's entry point: the host calls it once, when it has loaded the
// library, with its native environment (null on the desktop). It makes the
// application delegate and keeps it for the rest of the process; a second
// call replaces the delegate and deletes the first. Nothing else makes one.
extern "C" void xq_app_init(void* hostEnvironment);

// The delegate the start hook made, for the host to drive; null before.
AppDelegate* xq_app_delegate();
