// A style plugin as a desktop installs one: chosen with QT_STYLE_OVERRIDE=e2edark, it draws like
// Qt's Windows style, and hands the application a dark palette of its own both as its standard
// palette and by polishing the application's, as desktop styles do.
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStylePlugin>

namespace {

QPalette darkPalette()
{
    QPalette palette;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            palette.setColor(QPalette::ColorGroup(group), QPalette::ColorRole(role),
                             QColor(30 + 5 * role, 25 + 15 * group, 45 + 4 * role));
    }
    return palette;
}

class DarkStyle : public QProxyStyle {
public:
    DarkStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}
    QPalette standardPalette() const override { return darkPalette(); }
    void polish(QPalette& palette) override { palette = darkPalette(); }
    using QProxyStyle::polish;
};

}  // namespace

class DarkStylePlugin : public QStylePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QStyleFactoryInterface_iid FILE "DarkStyle.json")
public:
    QStyle* create(const QString& key) override
    {
        return key.compare(QLatin1String("e2edark"), Qt::CaseInsensitive) == 0 ? new DarkStyle : nullptr;
    }
};

#include "DarkStyle.moc"
