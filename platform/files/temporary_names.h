#pragma once
// Temporary names beside a file being written, for file systems without
// unnamed files: each name is unique to this process and call, is removed if
// the process ends by SIGTERM, SIGINT or SIGHUP, and a name left by a run that
// was killed outright is removed by the next run that writes into its folder.
#include <string>

namespace lcl {

// A name that no other call of any process uses (".ulvetrak-PID-N.tmp"), for
// a file in the folder open as `folder`; removes there first the names of
// runs no longer alive, once per folder and process.
std::string temporary_name_in(int folder);

// Keeps the name `name` in the folder `folder` to be removed if a signal ends
// the process before forget_temporary_name; a full table keeps nothing (the
// next run removes the name).
void remember_temporary_name(int folder, const std::string& name);
void forget_temporary_name(int folder, const std::string& name);

}  // namespace lcl
