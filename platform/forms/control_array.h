// A control array: controls of one kind under one name, indexed from 0.
#pragma once

#include "platform/forms/geometry.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

namespace tarv::forms {

class Form;

template <typename Control>
class ControlArray {
public:
    // `count` controls with the same place.
    ControlArray(Form& form, std::size_t count, TwipsRect place) {
        for (std::size_t i = 0; i < count; ++i) items_.push_back(std::make_unique<Control>(form, place));
    }
    // One control per place, index 0 first.
    ControlArray(Form& form, std::initializer_list<TwipsRect> places) {
        for (const TwipsRect& place : places) items_.push_back(std::make_unique<Control>(form, place));
    }

    // Windowed controls: one per place, with the tab index at the same
    // position.
    ControlArray(Form& form, std::initializer_list<TwipsRect> places, std::initializer_list<int> tabIndexes) {
        auto tabIndex = tabIndexes.begin();
        for (const TwipsRect& place : places) {
            items_.push_back(
                std::make_unique<Control>(form, place, tabIndex == tabIndexes.end() ? 0 : *tabIndex));
            if (tabIndex != tabIndexes.end()) ++tabIndex;
        }
    }

    Control& operator()(std::size_t index) { return *items_.at(index); }
    const Control& operator()(std::size_t index) const { return *items_.at(index); }
    std::size_t Count() const { return items_.size(); }

private:
    std::vector<std::unique_ptr<Control>> items_;
};

}  // namespace tarv::forms
