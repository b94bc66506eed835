// The shipped plug-ins decode on several threads at once exactly what they decode on one, which
// is what lets the grid decode ahead on workers; a plug-in from elsewhere is never trusted to.
// scripts/tsan.sh runs this test under ThreadSanitizer, with the plug-ins built for it.
#include "HostSandbox.h"

#include "TestEnv.h"
#include "sources/SusieHost.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace lv::test {
namespace {

TEST(ReentrantPlugins, ManyThreadsDecodeWhatOneDoes)
{
    HostSandbox sandbox(true);
    sandbox.start();
    QStringList paths;
    for (const char *name : {"jpeg/colour_baseline.jpg", "jpeg/colour_progressive.jpg", "jpeg/grey.jpg", "jpeg/cmyk.jpg",
                             "gif/framed_interlaced.gif", "gif/full_screen.gif", "tiff/grey8.tif", "tiff/bilevel_g4.tif"})
        paths << sandbox.scratchCopy(testenv::fixture(QStringLiteral("susie/") + QLatin1String(name)),
                                     QString::fromLatin1(name).section(u'/', -1));
    // The whole picture and, where the plug-in has one, the reduced preview for a small cell.
    struct Expected {
        std::shared_ptr<const SusiePlugin> plugin;
        bool reducible = false;
        QString path;
        int cellSize;
        QImage image;
    };
    std::vector<Expected> expected;
    for (const QString &path : paths) {
        for (int cellSize : {0, 10}) {
            Expected e;
            e.plugin = sandbox.host().pluginFor(path, &e.reducible);
            ASSERT_TRUE(e.plugin) << qPrintable(path);
            EXPECT_TRUE(e.plugin->reentrant());
            e.path = path;
            e.cellSize = cellSize;
            const DecodedPicture d = SusieHost::decode(*e.plugin, e.reducible, path, cellSize);
            ASSERT_TRUE(d.ok) << qPrintable(path);
            e.image = d.image;
            expected.push_back(e);
        }
    }

    constexpr int Threads = 8, Rounds = 6;
    std::vector<int> mismatches(Threads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < Rounds; ++round) {
                for (size_t i = 0; i < expected.size(); ++i) {
                    const Expected &e = expected[(i + size_t(t)) % expected.size()];
                    const DecodedPicture d = SusieHost::decode(*e.plugin, e.reducible, e.path, e.cellSize);
                    if (!d.ok || d.image != e.image)
                        ++mismatches[size_t(t)];
                }
            }
        });
    }
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(mismatches, std::vector<int>(Threads, 0));
}

TEST(ReentrantPlugins, PluginsFromElsewhereAreNotTrusted)
{
    HostSandbox sandbox;
    sandbox.installFake(QStringLiteral("jpeg"), QStringLiteral("IFJPEG.SPI"));
    sandbox.start();
    const auto plugin = sandbox.host().pluginFor(QStringLiteral("/x/p.jpeg"));
    ASSERT_TRUE(plugin);
    EXPECT_FALSE(plugin->reentrant());
}

} // namespace
} // namespace lv::test

namespace lv::test {
namespace {

// A race of our own, which scripts/tsan.sh runs to see that the sanitizer still reports what it
// must; never run otherwise.
TEST(TsanCanary, DISABLED_ARaceInOurOwnCodeIsReported)
{
    int shared = 0;
    std::thread a([&] { for (int i = 0; i < 1000; ++i) shared = shared + 1; });
    std::thread b([&] { for (int i = 0; i < 1000; ++i) shared = shared + 1; });
    a.join();
    b.join();
    EXPECT_GT(shared, 0);
}

} // namespace
} // namespace lv::test
