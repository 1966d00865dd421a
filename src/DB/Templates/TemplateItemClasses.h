#pragma once

class IFactory;

// The kinds of hour-template items, registered in the order in which the template editor
// offers them: the kinds of every database (random, random fill, specific item, the music
// kinds, dummy and the hour markers), and those of a shared database (the sub-playlist
// kinds).
void RegisterDBTemplateItemClasses(IFactory& iFactory);
void RegisterSubPlaylistDBTemplateItemClasses(IFactory& iFactory);
