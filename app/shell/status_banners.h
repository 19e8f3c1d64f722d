#pragma once

#include "app/shell/status_banner_list.h"

#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace ondrila {

class AppEnvironment;
class StatusBannerRow;

// The stack of notices that keep Ondrila from working, each with its fix; the Home page shows
// it at the top of its column. It follows the environment and redraws when its list changes.
class StatusBanners : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 8;

    explicit StatusBanners(AppEnvironment& environment, QWidget* parent = nullptr);

    static StatusBannerInputs inputs(AppEnvironment& environment);
    // A banner's button, on the environment as it is now.
    static void perform(AppEnvironment& environment, StatusBanner::Action action);

    const std::vector<StatusBanner>& banners() const { return m_banners; }
    std::vector<StatusBannerRow*> rows() const;

private:
    void refresh();

    AppEnvironment& m_environment;
    QVBoxLayout* m_layout;
    std::vector<StatusBanner> m_banners;
};

} // namespace ondrila
