#pragma once

#include "platform/appearance/appearance_source.h"

namespace ondrila {

class FakeAppearanceSource : public AppearanceSource {
    Q_OBJECT

public:
    DesktopAppearance appearance() const override { return m_appearance; }

    void set(const DesktopAppearance& appearance)
    {
        if (appearance == m_appearance)
            return;
        m_appearance = appearance;
        Q_EMIT changed();
    }

private:
    DesktopAppearance m_appearance;
};

} // namespace ondrila
