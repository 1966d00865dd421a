#pragma once

#include "Classes/Object/EnumKeys.h"

#include <QtGlobal>

// The command codes of the console protocol. Codes without a name have no meaning of their
// own, but a script may send and receive them all the same.
inline constexpr quint8 SAS_GET_DEVSTATUS = 1;
inline constexpr quint8 SAS_DEVSTATUS = 2;
inline constexpr quint8 SAS_GET_FADERSTATUS = 3;
inline constexpr quint8 SAS_FADERSTATUS = 4;
inline constexpr quint8 SAS_GET_SAS_INPUTROUTING = 5;
inline constexpr quint8 SAS_INPUTROUTING = 6;
inline constexpr quint8 SAS_SELECT_SOURCE = 7;
inline constexpr quint8 SAS_SOURCE_SELECTED = 8;
inline constexpr quint8 SAS_DESELECT_SOURCE = 9;
inline constexpr quint8 SAS_SOURCE_DESELECTED = 10;
inline constexpr quint8 SAS_SET_FADER_INPUT_GAIN = 11;
inline constexpr quint8 SAS_BUTTON_PUSHED = 12;
inline constexpr quint8 SAS_BUTTON_RELEASED = 13;
inline constexpr quint8 SAS_SET_FADER_LEVEL = 14;
inline constexpr quint8 SAS_SET_SAS_INPUTROUTING = 15;
inline constexpr quint8 SAS_SET_DISPLAY = 16;
inline constexpr quint8 SAS_SET_FADER_DISPLAY_1 = 17;
inline constexpr quint8 SAS_SET_FADER_DISPLAY_2 = 18;
inline constexpr quint8 SAS_SET_BUTTONTEXT = 19;
inline constexpr quint8 SAS_SET_BUTTONLIGHT = 20;
inline constexpr quint8 SAS_SET_FADER_READY = 21;
inline constexpr quint8 SAS_SET_PRELISTEN1_ON = 22;
inline constexpr quint8 SAS_SET_PRELISTEN1_OFF = 23;
inline constexpr quint8 SAS_CHANNEL_BUTTON_PUSHED = 25;
inline constexpr quint8 SAS_SET_CHANNEL_BUTTONLIGHT = 26;
inline constexpr quint8 SAS_SET_CHANNEL_BUTTONTEXT = 27;
inline constexpr quint8 SAS_STOP_PLAYTIME = 28;
inline constexpr quint8 SAS_START_PLAYTIME = 29;
inline constexpr quint8 SAS_GET_FADER_LEVEL = 30;
inline constexpr quint8 SAS_FADER_LEVEL = 31;
inline constexpr quint8 SAS_RESET_FADER_READY = 32;
inline constexpr quint8 SAS_SET_GPI = 33;
inline constexpr quint8 SAS_GPI_EVENT = 34;
inline constexpr quint8 SAS_SET_PROTOCOL = 35;
inline constexpr quint8 SAS_SOURCE_STATUS = 36;
inline constexpr quint8 SAS_NEXT_SOURCE = 37;
inline constexpr quint8 SAS_SET_NEXT_BUTTONLIGHT = 38;
inline constexpr quint8 SAS_ACCESS_FADER = 39;
inline constexpr quint8 SAS_SET_FADER_AUX_MODE = 40;
inline constexpr quint8 SAS_DESKSTATUS = 41;
inline constexpr quint8 SAS_SET_ZI = 42;
inline constexpr quint8 SAS_GET_FADER_INPUT_GAIN = 43;
inline constexpr quint8 SAS_FADER_INPUT_GAIN = 44;
inline constexpr quint8 SAS_SET_FADER_START = 45;
inline constexpr quint8 SAS_SET_NEXT_TEXT = 46;
inline constexpr quint8 SAS_SET_PRELISTEN2_ON = 47;
inline constexpr quint8 SAS_SET_PRELISTEN2_OFF = 48;
inline constexpr quint8 SAS_GET_FADER_LEVEL_MANUAL = 49;
inline constexpr quint8 SAS_FADER_LEVEL_MANUAL = 50;
inline constexpr quint8 SAS_INIT_DOWNLOAD = 96;
inline constexpr quint8 SAS_NEED_DOWNLOAD = 97;
inline constexpr quint8 SAS_START_DOWNLOAD = 98;
inline constexpr quint8 SAS_ERROR_DOWNLOAD = 99;
inline constexpr quint8 SAS_PROGRAM_STARTED = 100;
inline constexpr quint8 SAS_SEND_SES_STATUS = 112;
inline constexpr quint8 SAS_REQUEST_SES_STATUS = 113;
inline constexpr quint8 SAS_RESET = 114;
inline constexpr quint8 SAS_SET_OUTPUT_KS = 128;
inline constexpr quint8 SAS_OUTPUT_KS = 129;

// GPIs are numbered 1 to this; the wire carries the number less one.
inline constexpr int SAS_MAX_GPI = 64;

// The data byte of the device status that answers the console's poll ("w").
inline constexpr quint8 cSASDeviceStatus = 0x77;
// A fader status of an open fader (on air).
inline constexpr quint8 cSASFaderOpen = 2;

// What the console's fader of a player does to the player: switch its pre-listen with the
// fader's key, and pause (rather than stop) it when the fader closes.
ONDALIS_ENUM(TSASPlayerOption, "spo", (spoPFL, spoUsePause), ("Automatic PFL switch", "Use PAUSE/STOP"))
using TSASPlayerOptions = TEnumSet<TSASPlayerOption>;
// A player with no stored options has both.
inline constexpr TSASPlayerOptions cDefaultSASPlayerOptions{TSASPlayerOption::spoPFL,
                                                            TSASPlayerOption::spoUsePause};
