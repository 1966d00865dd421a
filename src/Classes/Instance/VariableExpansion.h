#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Object/Types.h"
#include "Classes/Routines/DateTime.h"

#include <QString>
#include <QStringList>

#include <vector>

class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;

// Configured texts may hold %-variables: "%", in the playlist form any number of "+"
// (which select the item: none the current one, one the next ...), one character that is
// not white space, and optionally a parameter in braces ("%T{hh:nn}"). A "%" followed by
// white space or at the end stays as it is; a code without meaning gives an empty text,
// so "%%" disappears.
//
// Where the text ends up decides how values from outside (item fields, run-time data,
// the g text) are inserted: into a file name they cannot bring a path separator, a
// control character or a leading dot; into a URL they are percent-encoded; into SQL they
// become bound parameters (see ExpandVariablesForSQL); into a line of a text log they
// cannot bring a line break or a tab, which would forge lines or fields.
enum class TExpansionTarget { etText, etFileName, etURL, etLine };

// The text of one variable. iDateTime is the reference time of the date and time codes;
// iDuration a length in seconds from the caller (0 when it has none).
QString ExpandVariable(const IPlaylistItemPtr& iItem, const IInstanceDataPtr& iInstance, QChar iCode,
                       const QString& iParameter, const QString& iG, TDateTime iDateTime,
                       TTimeValue iDuration);

QString ExpandVariables(const QString& iText, const IInstanceDataPtr& iInstance,
                        const IPlaylistItemPtr& iItem, const QString& iG, TDateTime iDateTime,
                        TTimeValue iDuration, TExpansionTarget iTarget = TExpansionTarget::etText);

// Item n of iPlaylist (0 = the current item) serves the variables with n "+"; past the
// end there is no item.
QString ExpandPlaylistVariables(const QString& iText, const IInstanceDataPtr& iInstance,
                                const std::vector<IPlaylistItemPtr>& iPlaylist, const QString& iG,
                                TDateTime iDateTime, TTimeValue iDuration,
                                TExpansionTarget iTarget = TExpansionTarget::etText);

// An SQL pattern with every variable replaced by the placeholder "?" and its text in
// Parameters, in order. A text literal in single quotes that holds variables ('%a',
// '%Y-%M-%D') becomes one placeholder, bound to the literal's text with its variables
// expanded, so patterns written for plain insertion keep working; a literal without
// variables stays. EMessage for a literal that is not closed.
struct TExpandedSQL {
    QString Text;
    QStringList Parameters;
};
TExpandedSQL ExpandPlaylistVariablesForSQL(const QString& iText, const IInstanceDataPtr& iInstance,
                                           const std::vector<IPlaylistItemPtr>& iPlaylist, const QString& iG,
                                           TDateTime iDateTime, TTimeValue iDuration);

// A value made safe as (part of) a file name: path separators and control characters
// become "_", leading dots are dropped.
QString PathSafeValue(const QString& iValue);
