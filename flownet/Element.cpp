#include "flownet/Element.h"

#include <algorithm>

namespace design {

std::atomic<std::uint32_t> Element::elementsId{0};

Element::Element(const std::string& name) : id(++elementsId), name(name) {}

bool Element::isTag(const std::string& tag) const { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }

void Element::removeTag(const std::string& tag)
{
    auto it = std::find(tags.begin(), tags.end(), tag);
    if (it != tags.end()) tags.erase(it);
}

double Element::getParam(const std::string& key, double def) const
{
    auto it = params.find(key);
    return it == params.end() ? def : it->second;
}

} // namespace design
