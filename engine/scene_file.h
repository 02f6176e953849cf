// Scene files: content/scenes/NAME.yaml, one per scene, read when a scene is
// first loaded. content/scenes/build.yaml lists the scenes of the build, the
// first one first. A scene file is
//
//   objects:                     # the root objects, in order
//     - name: Canvas
//       active: true             # optional, default true
//       position: [x, y, z]      # local position (canvas units, y down)
//       rotation: 0              # z rotation in degrees
//       size: [w, h]             # the UI rectangle
//       anchor: [0.5, 0.5]       # where the pivot sits in the parent's rectangle
//       pivot: [0.5, 0.5]
//       stretch: false           # the rectangle takes the parent's size
//       clip: false              # nothing of the subtree lies outside the rectangle
//                                #   (it is skipped whole while off screen)
//       components:
//         - type: Image          # a registered component type
//           sprite: art/views/stage001
//         - type: Button
//           onClick:
//             - {target: Canvas/Room, type: MovesVesk, op: STAGE002}
//       children: [ ... ]
//   include:                     # optional: objects from other files
//     - {file: parts/menu.yaml, into: Canvas}
//
// Every type, field, reference and operation is resolved when the scene is
// loaded; each failure names the file and the line.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content_tree.h"

namespace YAML {
class Exception;
}  // namespace YAML

namespace vesk {

class World;
class GameObject;
class Component;

// What a YAML reading error says, in words that fit the file: yaml-cpp calls
// text nested too deeply a "bad file"; this says how deep it may go.
std::string yamlProblem(const YAML::Exception& e);

struct ContentError {
  std::string file;
  int line = 0;
  std::string message;
  std::string str() const;
};

class SceneLibrary {
 public:
  explicit SceneLibrary(std::string contentDir);

  const std::string& contentDir() const { return dir_; }
  // The scenes of the build in order; false (and errors) if build.yaml is bad.
  bool readBuild(std::vector<std::string>* scenes, std::vector<ContentError>* errors);
  std::string firstScene();
  bool exists(const std::string& name) const;

  // Missing pictures and sounds are errors (content checks) instead of log lines.
  bool strictAssets = false;

  // Builds the scene's objects for `world` without waking them. False with errors.
  bool instantiate(const std::string& name, World& world, int sceneId, std::vector<std::shared_ptr<GameObject>>& roots,
                   std::vector<ContentError>& errors);

 private:
  struct Pending {
    Component* component;
    ContentNode node;
    std::string file;
  };
  struct Build {
    World* world;
    int sceneId;
    std::vector<std::shared_ptr<GameObject>>* roots;
    std::vector<ContentError>* errors;
    std::vector<Pending> pending;
    std::vector<std::string> includeStack;
    // The files read for this build, kept while its pending fields point into them.
    std::vector<std::shared_ptr<const ContentTree>> files;
  };
  // The file's parsed values, read once and then kept in the compact form.
  std::shared_ptr<const ContentTree> loadFile(const std::string& relPath, std::vector<ContentError>& errors);
  void buildFile(const std::string& relPath, GameObject* into, Build& b, int line, const std::string& fromFile);
  void buildObject(const ContentNode& n, GameObject* parent, const std::string& file, Build& b);
  void setFields(Build& b);
  GameObject* lookup(Build& b, const std::string& path);
  void error(Build& b, const std::string& file, const ContentNode& n, const std::string& msg);
  // Walks a mapping's keys: a key that is not a name, or is given twice, is an error; every other key is handed
  // to `each` with its place in the mapping.
  void eachKey(Build& b, const std::string& file, const ContentNode& map,
               const std::function<void(const std::string& key, size_t i)>& each);

  std::string dir_;
  // Every scene file read so far, parsed: the YAML reader's own tree is let go
  // as soon as a file is copied out of it (it takes some twenty times the file).
  std::map<std::string, std::shared_ptr<const ContentTree>> cache_;
  std::set<std::string> reportedMissing_;
};

}  // namespace vesk
