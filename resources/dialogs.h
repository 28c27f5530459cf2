#pragma once
// The dialog templates of resources/dialogs, one text file each, named by the
// file's stem; the layer's dialog manager reads their text.

// Adds every template to the layer's resource registry.
void RegisterDialogs();
