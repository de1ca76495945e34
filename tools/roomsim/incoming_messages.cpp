/*
 * Keeps one count of open scopes, raised after the logging test and lowered on every exit, so
 * nested messages find it above zero.
 */
#include "incoming_messages.h"

#include "sim_log.h"
#include "window_roles.h"

namespace {
int g_procedure_depth = 0;
}  // namespace

IncomingMessageScope::IncomingMessageScope(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (g_procedure_depth == 0 && InSendMessage()) {
    LogIncomingMessage(WindowRole(window), message, wparam, lparam);
  }
  ++g_procedure_depth;
}

IncomingMessageScope::~IncomingMessageScope() { --g_procedure_depth; }
