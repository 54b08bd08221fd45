// The native entry points the host activity calls, one C++ function each.
// libloomtrail.so's JNI exports are thin wrappers over these; the desktop
// host and the run harness call them directly. Byte arrays arrive as
// (pointer, length) without terminator; a null pointer is an empty text.
#pragma once

// Bytes taken from the host's arrays; the rest is cut.
constexpr int NATIVE_NAME_LIMIT = 99;      // nicknames and player ids
constexpr int NATIVE_PACKET_LIMIT = 2047;  // packets and rank reports

void Native_BackKey();
int Native_GetProcState();
void Native_setpause();
void Native_startAD();
void Native_SkippAd();
void Native_endAD();
void Native_SetLoadBanner(int loaded);
void Native_nativeNotifyFinish();
void Native_FinishGame();
void Native_DialogMess(int kind, int answer);
void Native_UploadAchieve(int code);
void Native_SendSaveResult(int result);
void Native_SendLoadResult(int result, const unsigned char* data, int len);
void Native_SendGooglInfo(const unsigned char* id, int idLen, const unsigned char* nick, int nickLen);
void Native_SendConnectError();
void Native_SendEnterUserNick(const unsigned char* nick, int len);
void Native_SendEnterOppNick(const unsigned char* nick, int len);
void Native_RecvPacket(const unsigned char* packet, int len);
void Native_SendRankInfo(const unsigned char* text, int len);
void Native_DisconnectOppsite();
