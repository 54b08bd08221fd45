/*
 * Turns a word list, entry name first, into a call of the matching Native_ function. A table gives
 * each name the shape of its arguments; CheckHostEntry tests a list against that shape, and
 * CallHostEntry converts the words and passes them on without testing them again. The check must
 * therefore come first, because the call indexes a[1] and a[2] on the strength of it.
 */
#include "main/HostEntries.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/NativeEntry.h"

namespace {

// The shape decides how many words may follow the name. The text of kText and of kIntText may be
// left out and then counts as empty, while kTextText needs both words.
enum class Args { kNone, kInt, kIntInt, kText, kIntText, kTextText };

struct Entry {
    const char* name;
    Args args;
};

// A new entry needs a row here and a branch in CallHostEntry. The check passes on the row alone,
// and a name without a branch would run down the whole chain and call nothing.
const Entry kEntries[] = {
    {"BackKey", Args::kNone},           {"GetProcState", Args::kNone},
    {"setpause", Args::kNone},          {"startAD", Args::kNone},
    {"SkippAd", Args::kNone},           {"endAD", Args::kNone},
    {"SetLoadBanner", Args::kInt},      {"nativeNotifyFinish", Args::kNone},
    {"FinishGame", Args::kNone},        {"DialogMess", Args::kIntInt},
    {"UploadAchieve", Args::kInt},      {"SendSaveResult", Args::kInt},
    {"SendLoadResult", Args::kIntText}, {"SendGooglInfo", Args::kTextText},
    {"SendConnectError", Args::kNone},  {"SendEnterUserNick", Args::kText},
    {"SendEnterOppNick", Args::kText},  {"RecvPacket", Args::kText},
    {"SendRankInfo", Args::kText},      {"DisconnectOppsite", Args::kNone},
};

const Entry* FindEntry(const std::string& name) {
    for (const Entry& e : kEntries)
        if (name == e.name) return &e;
    return nullptr;
}

// The whole word must be a decimal number: "12x" leaves end on the x and fails. The empty word
// needs its own test, because strtol then leaves end on the terminator as if all had been read.
bool IsInt(const std::string& s) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    return !s.empty() && *end == '\0' && v >= INT_MIN && v <= INT_MAX;
}

int ToInt(const std::string& s) { return static_cast<int>(std::strtol(s.c_str(), nullptr, 10)); }

// The pointer leads into the string's own buffer, so the string must outlive the native call.
const unsigned char* Bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }
// Caps the length at 1048576 bytes, which keeps the cast to int in range; of a longer text only
// that much is announced.
int Len(const std::string& s) { return static_cast<int>(s.size() > 1u << 20 ? 1u << 20 : s.size()); }

}  // namespace

bool CheckHostEntry(const std::vector<std::string>& args, std::string* why) {
    const Entry* e = args.empty() ? nullptr : FindEntry(args[0]);
    if (!e) {
        *why = "unknown host entry \"" + (args.empty() ? std::string() : args[0]) + "\"";
        return false;
    }
    const size_t n = args.size() - 1;
    bool ok = false;
    switch (e->args) {
        case Args::kNone: ok = n == 0; break;
        case Args::kInt: ok = n == 1 && IsInt(args[1]); break;
        case Args::kIntInt: ok = n == 2 && IsInt(args[1]) && IsInt(args[2]); break;
        case Args::kText: ok = n <= 1; break;
        case Args::kIntText: ok = (n == 1 || n == 2) && IsInt(args[1]); break;
        case Args::kTextText: ok = n == 2; break;
    }
    if (!ok) *why = "wrong arguments for host entry " + args[0];
    return ok;
}

void CallHostEntry(const std::vector<std::string>& a) {
    const std::string& name = a[0];
    // Text entries carry one argument at most, so the last word is that argument; with the name
    // alone the text is empty.
    const std::string text = a.size() > 1 ? a.back() : std::string();
    if (name == "BackKey") Native_BackKey();
    else if (name == "GetProcState") Native_GetProcState();
    else if (name == "setpause") Native_setpause();
    else if (name == "startAD") Native_startAD();
    else if (name == "SkippAd") Native_SkippAd();
    else if (name == "endAD") Native_endAD();
    else if (name == "SetLoadBanner") Native_SetLoadBanner(ToInt(a[1]));
    else if (name == "nativeNotifyFinish") Native_nativeNotifyFinish();
    else if (name == "FinishGame") Native_FinishGame();
    else if (name == "DialogMess") Native_DialogMess(ToInt(a[1]), ToInt(a[2]));
    else if (name == "UploadAchieve") Native_UploadAchieve(ToInt(a[1]));
    else if (name == "SendSaveResult") Native_SendSaveResult(ToInt(a[1]));
    else if (name == "SendLoadResult") {
        // A named copy keeps the bytes alive through the call. "SendLoadResult 0" passes the
        // result 0 with a length of 0.
        const std::string data = a.size() > 2 ? a[2] : std::string();
        Native_SendLoadResult(ToInt(a[1]), Bytes(data), Len(data));
    } else if (name == "SendGooglInfo") Native_SendGooglInfo(Bytes(a[1]), Len(a[1]), Bytes(a[2]), Len(a[2]));
    else if (name == "SendConnectError") Native_SendConnectError();
    else if (name == "SendEnterUserNick") Native_SendEnterUserNick(Bytes(text), Len(text));
    else if (name == "SendEnterOppNick") Native_SendEnterOppNick(Bytes(text), Len(text));
    else if (name == "RecvPacket") Native_RecvPacket(Bytes(text), Len(text));
    else if (name == "SendRankInfo") Native_SendRankInfo(Bytes(text), Len(text));
    else if (name == "DisconnectOppsite") Native_DisconnectOppsite();
}
