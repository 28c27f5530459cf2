/*
 * Registers the help texts first, because the loop then finds two of them by name and adds the
 * same pages again under 100 and 101, skipping a name not found.
 */
#include "resources/help.h"
#include "platform/kernel/resource.h"

void RegisterHelpTexts();

namespace {

struct Context {
    WORD id;
    const char* page;
};

const Context kContexts[] = {{100, "options"}, {101, "printing"}};

} // namespace

void RegisterHelp() {
    RegisterHelpTexts();
    for (const Context& context : kContexts)
        if (const platform::Resource* page =
                platform::FindResource(ResourceType::HelpPage, context.page))
            platform::AddResource(ResourceType::HelpPage, MAKEINTRESOURCE(context.id), *page);
}
