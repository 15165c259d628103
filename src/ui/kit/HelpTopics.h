#pragma once

#include <QString>
#include <QUrl>

#include <span>

namespace orvella {

/// One help topic: the help context that opens it, its page (with the anchor of its section
/// when the page holds several topics) and its title as the help window lists it.
struct THelpTopic
{
    int helpContext;
    const char *page;
    const char *title;
};

/// The help context of the contents page, which also stands in for every unknown context.
constexpr int helpContextContents = 1001;

/// Every topic, in ascending order of help context.
std::span<const THelpTopic> helpTopics();

/// The topic of `helpContext`, or nullptr when no topic has it.
const THelpTopic *helpTopicForContext(int helpContext);

/// Where the help pages live among the program's resources: every URL the help window follows
/// lies below it.
QUrl helpRootUrl();

/// The address of a topic's page (and section).
QUrl helpTopicUrl(const THelpTopic &topic);

/// Whether `url` names one of the program's own help pages; everything else is refused.
bool isHelpPageUrl(const QUrl &url);

} // namespace orvella
