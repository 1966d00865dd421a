#pragma once

class IFactory;

// Registers the browser kinds under IBrowser in the order of the host's Add menu, a
// "DummyObject" record standing for each separator, and the recycle bin and the folder
// browsers under their own keys as well.
void RegisterBrowserClasses(IFactory& iFactory);
