#pragma once
// TComponent: a named persistent object with an owner. The owner destroys the
// components it owns when it is destroyed; ComponentState tells whether the
// component is being loaded from a form description or destroyed.
#include "platform/classes/persistent.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lcl {

enum TComponentStateFlag : std::uint32_t { csLoading = 1, csDestroying = 2 };

class TComponent;
using TNotifyEvent = std::function<void(TComponent* Sender)>;

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    std::string_view ClassName() const override { return "TComponent"; }
    const PropertyTable& PublishedProperties() const override;

    TComponent* Owner() const { return owner_; }
    const std::vector<TComponent*>& Components() const { return components_; }
    TComponent* FindComponent(std::string_view name) const;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::int32_t Tag() const { return tag_; }
    void SetTag(std::int32_t tag) { tag_ = tag; }

    bool HasState(TComponentStateFlag flag) const { return (state_ & flag) != 0; }
    // Marks the component as being loaded from a form description.
    void Loading() { state_ |= csLoading; }
    // Called when loading has finished; clears the loading mark.
    virtual void Loaded() { state_ &= ~std::uint32_t(csLoading); }

private:
    TComponent* owner_;
    std::vector<TComponent*> components_;
    std::string name_;
    std::int32_t tag_ = 0;
    std::uint32_t state_ = 0;
};

}  // namespace lcl
