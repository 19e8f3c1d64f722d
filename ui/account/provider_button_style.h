#pragma once

#include "ui/design/appearance.h"

#include <QColor>

#include <optional>

namespace ondrila {

// Whose look a provider's sign-in button takes.
enum class ProviderButtonKind { apple, google };

// How a provider's sign-in button draws in one state.
struct ProviderButtonLook {
    QColor fill; // of the capsule
    QColor text; // of the title and the spinner
    std::optional<QColor> border; // 1 point, inside the capsule's edge
    QColor pressOverlay; // over the capsule; transparent at rest
    qreal shadowOpacity = 0; // black, radius 2, 1 point down
    qreal opacity = 1; // of the whole button
    qreal scale = 1; // about the centre

    friend bool operator==(const ProviderButtonLook&, const ProviderButtonLook&) = default;
};

// The look for the kind and appearance. `pressed` runs from 0 (at rest) to 1 (held down). A
// disabled button stays opaque while it is loading, so the pending provider keeps its spinner in
// full view while its twin dims.
ProviderButtonLook providerButtonLook(ProviderButtonKind kind, Appearance appearance, bool isLoading, bool enabled,
                                      qreal pressed);

} // namespace ondrila
