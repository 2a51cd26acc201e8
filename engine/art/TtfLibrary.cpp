/*
 * Shares one SDL_ttf start among many users through a count guarded by a mutex.
 */
#include "engine/art/TtfLibrary.h"

#include <SDL_ttf.h>

#include <mutex>
#include <string>

namespace engine::art {
namespace {

std::mutex gMutex;
int gUsers = 0;

}  // namespace

Status TtfLibrary::Acquire() {
  std::lock_guard lock(gMutex);
  // A failed start leaves the count at zero, so the next Acquire tries again.
  if (gUsers == 0 && TTF_Init() != 0) return Error{std::string("cannot start SDL_ttf: ") + TTF_GetError()};
  ++gUsers;
  return Status::Ok();
}

void TtfLibrary::Release() {
  std::lock_guard lock(gMutex);
  if (gUsers == 0) return;
  if (--gUsers == 0) TTF_Quit();
}

int TtfLibrary::users() {
  std::lock_guard lock(gMutex);
  return gUsers;
}

}  // namespace engine::art
