#pragma once
// The texts a form shows, each tied to its key, so that the whole form can
// speak another language without being made again.
#include <functional>
#include <vector>

#include "core/texts.h"
#include "platform/toolkit.h"

namespace orv::ui {

class TextBindings {
public:
    explicit TextBindings(Language language) : language_(language) {}

    // Sets the caption of a control, a form or a menu item now and again at
    // every Apply.
    template <class Captioned>
    Captioned& Caption(Captioned& target, Text key) {
        Add([&target, key](Language language) { target.SetCaption(TextOf(language, key)); });
        return target;
    }
    MenuItem& Caption(MenuItem& item, Text key) {
        Add([&item, key](Language language) { item.caption_ = TextOf(language, key); });
        return item;
    }
    // Adds one item to a list; its text follows the language from then on.
    void Item(ListBox& list, Text key, int32_t data = 0) {
        const int index = list.Count();
        list.AddItem(TextOf(language_, key), data);
        binds_.push_back([&list, index, key](Language language) { list.SetItem(index, TextOf(language, key)); });
    }
    // Anything else a form words itself (a text with a number in it).
    void Add(std::function<void(Language)> apply) {
        apply(language_);
        binds_.push_back(std::move(apply));
    }

    Language language() const { return language_; }
    void Apply(Language language) {
        language_ = language;
        for (const auto& bind : binds_) bind(language);
    }

private:
    Language language_;
    std::vector<std::function<void(Language)>> binds_;
};

}  // namespace orv::ui
