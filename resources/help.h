#pragma once
// The help pages of resources/help, one HTML file each, named by the file's
// stem; their links name each other by those names.

// Adds every page to the layer's resource registry, the Options and printing
// pages also under the context numbers their dialogs' Help buttons ask for.
void RegisterHelp();
