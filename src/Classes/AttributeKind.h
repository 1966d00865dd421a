#pragma once

// The kind of field in which a standard attribute of playlist items is edited.
enum class TAttributeKind {
    akSingleLine,
    akDropDown,
    akDropDownList,
    akMultiLine,
    akCheck,
    akDate,
    akTime,
    akDateTime,
};
