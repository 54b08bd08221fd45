// Native entry points by name, as the run harness and the desktop host call
// them: "host SetLoadBanner 1", "host SendGooglInfo id nick", "host RecvPacket 1;".
#pragma once

#include <string>
#include <vector>

// args[0] is the entry name, the rest its arguments. False with a reason
// when the entry is unknown or its arguments do not fit it.
bool CheckHostEntry(const std::vector<std::string>& args, std::string* why);
// Calls the entry; the arguments must have passed CheckHostEntry.
void CallHostEntry(const std::vector<std::string>& args);
