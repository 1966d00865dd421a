/*
 * Registers script methods that several console remotes have in common. DeclarePlayerMethods and
 * DeclareCartwallMethods are instantiated with a remote's interface type and pass Add pairs of
 * declaration text and native code. When a script calls such a method, the native code finds its
 * target through Self, converts the arguments with Arg or Enum, forwards the call and hands back
 * any result. The wrappers capture nothing, so everything they need must come from the call
 * object. The order of the parameters in a declaration text must match the argument indexes in its
 * code, as nothing here compares the two.
 */
#pragma once

#include "Classes/Object/Exceptions.h"
#include "Classes/Remote/ConsoleLibraryRemote.h"
#include "Classes/Scripting/ScriptObjects.h"
#include "Platform/Script/ScriptEngine.h"

#include <QString>

// The script methods that the console remotes of the makers' libraries (interface I, a
// descendant of IConsoleLibraryRemote) share, with their types named "T" + iConsole + ...
// ("TTomveraColor"). Sets pass as their bits, enumerations as their ordinals.
namespace ConsoleRemoteScript {

// An enumeration value from a script; outside the enumeration: ERangeError.
template <class E>
E Enum(const TScriptCall& iCall, std::size_t iIndex) {
    const qint64 value = iCall.Int(iIndex);
    // Tested on the full 64-bit value, before the cast could narrow it. The count itself is
    // already outside: with four members, 0 to 3 pass and 4 throws.
    if (value < 0 || value >= EnumCountOf(E{}))
        throw ERangeError();
    return E(value);
}

// The target is looked up anew from fSelf on each call, which is why the registered code can stay
// free of any reference to a particular remote.
template <class I>
std::shared_ptr<I> Self(const TScriptCall& iCall) {
    return ScriptSelf<I>(iCall.fSelf);
}

// Narrows the script's 64-bit integer to the int that the remotes' methods take. It makes no range
// test, so enumeration arguments go through Enum instead.
inline int Arg(const TScriptCall& iCall, std::size_t iIndex) {
    return int(iCall.Int(iIndex));
}

// A declaration text with "%1" for the console's name.
inline void Add(TScriptEngine& ioEngine, const QString& iInterface, const QString& iConsole,
                const char* iDeclaration, TScriptNative iCode) {
    // Every "%1" is replaced, so one text can name several console types: for "Tomvera",
    // "T%1Color" and "T%1BlinkSpeed" become "TTomveraColor" and "TTomveraBlinkSpeed".
    ioEngine.AddInterfaceMethod(iInterface,
                                QString::fromLatin1(iDeclaration).replace(QStringLiteral("%1"), iConsole),
                                std::move(iCode));
}

// The USB channel and the options of a player.
template <class I>
void DeclarePlayerMethods(TScriptEngine& ioEngine, const QString& iInterface, const QString& iConsole) {
    using TOptions = typename I::TOptions;
    Add(ioEngine, iInterface, iConsole,
        "Function GetPlayerUSBChannel( iPlaylist, iPlayer : integer) : integer",
        [](TScriptCall& c) { c.ReturnInt(Self<I>(c)->GetPlayerUSBChannel(Arg(c, 0), Arg(c, 1))); });
    // Names that share a type in the declaration still take one index each: iPlaylist is 0,
    // iPlayer 1 and iValue 2.
    Add(ioEngine, iInterface, iConsole,
        "Procedure SetPlayerUSBChannel( iPlaylist, iPlayer : integer; iValue : integer)",
        [](TScriptCall& c) { Self<I>(c)->SetPlayerUSBChannel(Arg(c, 0), Arg(c, 1), Arg(c, 2)); });
    Add(ioEngine, iInterface, iConsole,
        "Function GetPlayerOptions( iPlaylist, iPlayer : integer) : T%1PlayerOptions", [](TScriptCall& c) {
            // Sets travel as strings, unlike enumerations, which are returned as integers.
            c.ReturnString(ScriptSetFromLowBits(Self<I>(c)->GetPlayerOptions(Arg(c, 0), Arg(c, 1)).Bits()));
        });
    Add(ioEngine, iInterface, iConsole,
        "Procedure SetPlayerOptions( iPlaylist, iPlayer : integer; iValue : T%1PlayerOptions)",
        [](TScriptCall& c) {
            // The mask keeps the two lowest bits, the options with ordinals 0 and 1, and drops the
            // rest: bits 110 become 10. An option with ordinal 2 would get through only with a
            // wider mask.
            Self<I>(c)->SetPlayerOptions(Arg(c, 0), Arg(c, 1),
                                         TOptions::FromBits(TSetBits(ScriptSetLowBits(c.String(2))) & 3));
        });
}

// The cartwall switches and the LED appearance of each cart player state.
template <class I>
void DeclareCartwallMethods(TScriptEngine& ioEngine, const QString& iInterface, const QString& iConsole) {
    using TButtons = typename I::TButtons;
    using TColor = typename I::TColor;
    using TSpeed = typename I::TSpeed;
    Add(ioEngine, iInterface, iConsole, "Function GetCartwallEnabled : boolean",
        [](TScriptCall& c) { c.ReturnBool(Self<I>(c)->GetCartwallEnabled()); });
    Add(ioEngine, iInterface, iConsole, "Procedure SetCartwallEnabled( iValue : boolean)",
        [](TScriptCall& c) { Self<I>(c)->SetCartwallEnabled(c.Bool(0)); });
    Add(ioEngine, iInterface, iConsole, "Function GetCartwallButtons : T%1CartwallButtons",
        [](TScriptCall& c) { c.ReturnInt(qint64(Self<I>(c)->GetCartwallButtons())); });
    // An ordinal outside the enumeration throws in Enum, before the remote is called.
    Add(ioEngine, iInterface, iConsole, "Procedure SetCartwallButtons( iValue : T%1CartwallButtons)",
        [](TScriptCall& c) { Self<I>(c)->SetCartwallButtons(Enum<TButtons>(c, 0)); });
    Add(ioEngine, iInterface, iConsole, "Function GetCartwalLEDColor( iState : TPlayerState) : T%1Color",
        [](TScriptCall& c) {
            c.ReturnInt(qint64(Self<I>(c)->GetCartwalLEDColor(Enum<TPlayerState>(c, 0))));
        });
    Add(ioEngine, iInterface, iConsole,
        "Procedure SetCartwallLEDColor( iState : TPlayerState; iValue : T%1Color)", [](TScriptCall& c) {
            // Both arguments are converted before the setter runs, so a bad state or a bad colour
            // leaves the remote's setting as it was.
            Self<I>(c)->SetCartwallLEDColor(Enum<TPlayerState>(c, 0), Enum<TColor>(c, 1));
        });
    Add(ioEngine, iInterface, iConsole, "Function GetCartwalLEDBlink( iState : TPlayerState) : boolean",
        [](TScriptCall& c) { c.ReturnBool(Self<I>(c)->GetCartwalLEDBlink(Enum<TPlayerState>(c, 0))); });
    Add(ioEngine, iInterface, iConsole,
        "Procedure SetCartwallLEDBlink( iState : TPlayerState; iValue : boolean)",
        [](TScriptCall& c) { Self<I>(c)->SetCartwallLEDBlink(Enum<TPlayerState>(c, 0), c.Bool(1)); });
    Add(ioEngine, iInterface, iConsole,
        "Function GetCartwalLEDBlinkSpeed( iState : TPlayerState) : T%1BlinkSpeed", [](TScriptCall& c) {
            c.ReturnInt(qint64(Self<I>(c)->GetCartwalLEDBlinkSpeed(Enum<TPlayerState>(c, 0))));
        });
    Add(ioEngine, iInterface, iConsole,
        "Procedure SetCartwallLEDBlinkSpeed( iState : TPlayerState; iValue : T%1BlinkSpeed)",
        [](TScriptCall& c) {
            Self<I>(c)->SetCartwallLEDBlinkSpeed(Enum<TPlayerState>(c, 0), Enum<TSpeed>(c, 1));
        });
    Add(ioEngine, iInterface, iConsole, "Function GetCartwalLEDBlinkColor( iState : TPlayerState) : T%1Color",
        [](TScriptCall& c) {
            c.ReturnInt(qint64(Self<I>(c)->GetCartwalLEDBlinkColor(Enum<TPlayerState>(c, 0))));
        });
    Add(ioEngine, iInterface, iConsole,
        "Procedure SetCartwallLEDBlinkColor( iState : TPlayerState; iValue : T%1Color)", [](TScriptCall& c) {
            Self<I>(c)->SetCartwallLEDBlinkColor(Enum<TPlayerState>(c, 0), Enum<TColor>(c, 1));
        });
    // Only the colour is range-checked here; the LED number reaches the remote as the script gave
    // it.
    Add(ioEngine, iInterface, iConsole, "Procedure SetLED( iNumber : integer; iColor : T%1Color)",
        [](TScriptCall& c) { Self<I>(c)->SetLED(Arg(c, 0), Enum<TColor>(c, 1)); });
    Add(ioEngine, iInterface, iConsole,
        "Procedure SetLEDBlink( iNumber : integer; iOnColor, iOffColor : T%1Color; iSpeed : T%1BlinkSpeed)",
        [](TScriptCall& c) {
            // The two colours share one declaration group, so "on" is argument 1, "off" is
            // argument 2 and the speed follows as 3.
            Self<I>(c)->SetLEDBlink(Arg(c, 0), Enum<TColor>(c, 1), Enum<TColor>(c, 2), Enum<TSpeed>(c, 3));
        });
}

// A set constant as scripts see it: the OR of its members' ordinals (not their bits).
template <class E>
qint64 OrdinalsOr(TEnumSet<E> iSet) {
    qint64 result = 0;
    for (int i = 0; i < EnumCountOf(E{}); ++i)
        if (iSet.Contains(E(i)))
            result |= i;
    return result;
}

} // namespace ConsoleRemoteScript
