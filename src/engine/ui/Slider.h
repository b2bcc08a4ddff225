#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/ButtonCall.h"
#include "engine/ui/Selectable.h"

namespace titan {

template <class T>
class ClassBinder;
class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A value between minValue and maxValue, dragged along the slider's own rect. The fill and
// handle rects (children set up by content) follow the value.
class Slider : public Selectable {
    TITAN_COMPONENT(Slider, Selectable)

public:
    static void Bind(ClassBinder<Slider>& b);

    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;
    std::vector<ButtonCall> onValueChangedCalls;  // an entry without argument receives the value

    float value() const { return value_; }
    void SetValue(float v);  // clamped (and rounded with wholeNumbers); raises on change
    void SetValueWithoutNotify(float v);
    float minValue() const { return min_; }
    void SetMinValue(float v);
    float maxValue() const { return max_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool whole);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

protected:
    void OnEnable() override { UpdateVisuals(); }

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void DragTo(const PointerEventData& e);
    void UpdateVisuals();

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool whole_ = false;
};

}  // namespace titan
