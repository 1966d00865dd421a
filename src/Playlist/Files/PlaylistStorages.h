#pragma once

class IFactory;

// Registers the system's own playlist readers and writers, in the order in which an
// extension finds them: importers KXP, KXD, M3U, CSV; exporters KXP, M3U, extended M3U,
// HTML, custom text.
void RegisterPlaylistStorages(IFactory& iFactory);
