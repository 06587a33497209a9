#pragma once

// A `tarv /S` already on the screen when tarv-idle starts: a previous
// tarv-idle started it and ended, and it may be a lock screen.

#include <QString>

#include <sys/types.h>

typedef struct _XDisplay Display;

namespace tarv::host {

// The process of a mapped saver window of that tarv program on this host,
// or 0. The title alone proves nothing (any client can take it): the
// window's process must run that very executable.
pid_t findRunningSaver(Display* dpy, const QString& tarvProgram);

}  // namespace tarv::host
