#pragma once
// Opening what the command line names: an album, a picture's folder or a folder.
namespace lv {

class App;

class CommandLine
{
public:
    explicit CommandLine(App &app) : app_(app) {}

    void ComLine();

private:
    App &app_;
};

} // namespace lv
