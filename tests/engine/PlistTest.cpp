/*
 * Feeds property list text to PlistReader and checks the objects it builds, then sends object
 * trees through PlistWriter and reads them back. A failed read gives an empty container, not null,
 * and puts its reason in the log, so the tests pair a zero count with a search of a LogCapture. A
 * failed write gives empty text in the same way. The ServiceTest fixture supplies the temporary
 * folder and the search paths that the file tests rely on.
 */
#include <cmath>
#include <string>

#include "engine/base/Array.h"
#include "engine/base/Data.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/core/PlistReader.h"
#include "engine/core/PlistWriter.h"
#include "tests/engine/ServiceTest.h"

namespace engine {
namespace {

using PlistTest = ServiceTest;

// The DOCTYPE names an external subset, x.dtd, and the case with &secret; depends on it: an entity
// that such a subset might have declared must still be reported as unknown.
std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"x.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>\n";
}

// The base64 text is split over two indented lines, so white space between the groups must be
// ignored: AAEC decodes to 0, 1, 2 and /w== to 255.
TEST_F(PlistTest, ReadsEveryValueType) {
    Dictionary* root = PlistReader::dictionaryWithData(wrap(R"(
<dict>
  <key>name</key><string>  Zombie &amp; Co &lt;1&gt; &quot;q&quot; &apos;a&apos; &#65;&#x263A;</string>
  <key>empty</key><string/>
  <key>count</key><integer>-42</integer>
  <key>big</key><integer> 9007199254740993 </integer>
  <key>speed</key><real>2.5e-1</real>
  <key>yes</key><true/>
  <key>no</key><false/>
  <key>when</key><date>2024-01-02T03:04:05Z</date>
  <key>blob</key><data>
    AAEC
    /w==
  </data>
  <!-- comments and processing instructions are skipped -->
  <?tool ignored?>
  <key>raw</key><string><![CDATA[<not & markup>]]></string>
  <key>list</key><array><integer>1</integer><array><string>in</string></array><dict/></array>
</dict>)"));
    // One entry for each key; the comment and the processing instruction between them must add
    // nothing.
    ASSERT_EQ(root->count(), 11u);
    // Leading spaces belong to the value and stay. The reference &#x263A; comes out as the three
    // UTF-8 bytes E2 98 BA.
    EXPECT_EQ(root->stringForKey("name"), "  Zombie & Co <1> \"q\" 'a' A\xE2\x98\xBA");
    EXPECT_EQ(root->stringForKey("empty"), "");
    // The cast shows that a String object is stored for the empty element, which comparing the
    // text alone would not prove.
    ASSERT_NE(dynamic_cast<String*>(root->objectForKey("empty")), nullptr);
    EXPECT_EQ(dynamic_cast<Integer*>(root->objectForKey("count"))->getValue(), -42);
    // This is 2^53 + 1, the first whole number a double cannot hold; a reader that went through a
    // double would lose the final 3.
    EXPECT_EQ(dynamic_cast<Integer*>(root->objectForKey("big"))->getValue(), 9007199254740993LL);
    EXPECT_DOUBLE_EQ(dynamic_cast<Double*>(root->objectForKey("speed"))->getValue(), 0.25);
    EXPECT_TRUE(dynamic_cast<Bool*>(root->objectForKey("yes"))->getValue());
    EXPECT_FALSE(dynamic_cast<Bool*>(root->objectForKey("no"))->getValue());
    EXPECT_EQ(root->stringForKey("when"), "2024-01-02T03:04:05Z");
    EXPECT_EQ(dynamic_cast<Data*>(root->objectForKey("blob"))->getBytes(),
              (std::vector<std::uint8_t>{0, 1, 2, 255}));
    EXPECT_EQ(root->stringForKey("raw"), "<not & markup>");
    Array* list = root->arrayForKey("list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3u);
    EXPECT_EQ(valueToString(dynamic_cast<Array*>(list->objectAtIndex(1))->objectAtIndex(0)), "in");
    EXPECT_EQ(dynamic_cast<Dictionary*>(list->objectAtIndex(2))->count(), 0u);
}

// Each case must give a dictionary that exists but has no entries, even where a valid key was read
// before the error, so callers can query the result without a null check.
TEST_F(PlistTest, MalformedDocumentsGiveAnEmptyResultAndAReason) {
    struct Case {
        const char* what;
        std::string document;
        const char* reason;
    };
    // The truncated case cuts this just before the closing string tag, so the input stops while
    // that element is still open.
    const std::string whole = wrap("<dict><key>a</key><string>bcdef</string></dict>");
    // Several inputs sit right at a limit. 0x110000 is one past the last Unicode code point, and
    // 99999999999999999999 exceeds the 64-bit maximum of about 9.22e18. In the unquoted attribute
    // case the 1 of 1.0 is the 16th character, so columns count from one. Entities are refused at
    // their declaration, before any reference to them is expanded.
    const Case cases[] = {
        {"empty", "", "no root element"},
        {"truncated", whole.substr(0, whole.find("</string>")), "ends inside <string>"},
        {"mismatched tags", wrap("<dict><key>a</key><string>b</integer></dict>"), "closes"},
        {"unknown entity", wrap("<dict><key>a</key><string>&nbsp;</string></dict>"), "entity"},
        {"reference outside Unicode", wrap("<dict><key>a</key><string>&#x110000;</string></dict>"),
         "invalid character number"},
        {"surrogate reference", wrap("<dict><key>a</key><string>&#xD800;</string></dict>"),
         "invalid character number"},
        {"control character reference", wrap("<dict><key>a</key><string>&#1;</string></dict>"),
         "invalid character number"},
        {"key without value", wrap("<dict><key>a</key></dict>"), "has no value"},
        {"value without key", wrap("<dict><string>b</string></dict>"), "expects <key>"},
        {"bad integer", wrap("<dict><key>a</key><integer>12abc</integer></dict>"), "<integer>"},
        {"integer overflow",
         wrap("<dict><key>a</key><integer>99999999999999999999</integer></dict>"), "<integer>"},
        {"bad real", wrap("<dict><key>a</key><real>fast</real></dict>"), "<real>"},
        {"bad base64", wrap("<dict><key>a</key><data>A*==</data></dict>"), "base64"},
        {"unknown element", wrap("<dict><key>a</key><thing/></dict>"), "unknown element"},
        {"element inside a string", wrap("<dict><key>a</key><string>x<b/></string></dict>"),
         "holds elements"},
        {"two roots", wrap("<dict/><dict/>"), "exactly one value"},
        {"text after the root", wrap("<dict/>") + "junk", "junk after document element"},
        {"unterminated comment", wrap("<dict><!-- </dict>"), "ends inside <dict>"},
        {"unterminated CDATA", wrap("<dict><key><![CDATA[a</key></dict>"),
         "unclosed CDATA section"},
        {"unquoted attribute", "<plist version=1.0><dict/></plist>", "line 1, column 16"},
        {"binary", std::string("bplist00\xd1\x01\x02", 11), "binary property list: not supported"},
        {"stray continuation byte", wrap("<dict><key>a</key><string>\x80</string></dict>"),
         "invalid token"},
        {"overlong UTF-8", wrap("<dict><key>\xC0\xAF</key><string/></dict>"), "invalid token"},
        {"UTF-8 cut short", wrap("<dict><key>a</key><string>\xE6\x97</string></dict>"),
         "invalid token"},
        {"encoded surrogate", wrap("<dict><key>a</key><string>\xED\xA0\x80</string></dict>"),
         "invalid token"},
        {"entity expansion",
         "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaa\">"
         "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
         "<plist><dict><key>a</key><string>&b;</string></dict></plist>",
         "declares the entity a"},
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x SYSTEM \"/etc/passwd\">]>"
         "<plist><dict><key>a</key><string>&x;</string></dict></plist>",
         "declares the entity x"},
        {"entity of an unread external subset",
         wrap("<dict><key>a</key><string>&secret;</string></dict>"), "unknown entity &secret;"},
        {"array where a dictionary is wanted", wrap("<array/>"), "not a <dict>"},
    };
    for (const Case& c : cases) {
        // A capture for each case keeps a message logged by an earlier document from satisfying
        // this one.
        LogCapture log;
        Dictionary* result = PlistReader::dictionaryWithData(c.document);
        ASSERT_NE(result, nullptr) << c.what;
        EXPECT_EQ(result->count(), 0u) << c.what;
        EXPECT_TRUE(log.contains(c.reason)) << c.what << ": " << log.text();
    }
}

// XML turns both a CR LF pair and a lone CR into one LF, in keys as well as values, so four
// differently separated letters end up with three plain line feeds.
TEST_F(PlistTest, LineEndingsReadAsLineFeedsAndDeclaredEncodingsAsUtf8) {
    const std::string lines =
        "<plist><dict><key>two\r\nlines</key><string>a\r\nb\rc\nd</string>"
        "</dict></plist>";
    Dictionary* root = PlistReader::dictionaryWithData(lines);
    EXPECT_EQ(root->stringForKey("two\nlines"), "a\nb\nc\nd");
    // A line break written as a reference is the character itself, as XML has it.
    EXPECT_EQ(PlistReader::dictionaryWithData(
                  wrap("<dict><key>k</key><string>a&#13;&#10;b</string></dict>"))
                  ->stringForKey("k"),
              "a\r\nb");

    // In ISO-8859-1 the byte E9 is the code point U+00E9, which UTF-8 writes as C3 A9. The same
    // byte without the declaration would be malformed UTF-8.
    const std::string latin1 =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
        "<plist><dict><key>k</key><string>caf\xE9</string></dict></plist>";
    EXPECT_EQ(PlistReader::dictionaryWithData(latin1)->stringForKey("k"), "caf\xC3\xA9");
}

// The byte 01 is a control character outside the XML 1.0 character set, and a lone E9 starts a
// UTF-8 sequence that never continues. Either one must make the whole write fail, whether it is in
// a value or in a key.
TEST_F(PlistTest, StringsXmlCannotCarryAreNotWrittenIntoAnUnreadableFile) {
    for (const std::string& text : {std::string("\x01"), std::string("caf\xE9")}) {
        Dictionary* root = Dictionary::create();
        root->setObject(String::create(text), "k");
        LogCapture log;
        EXPECT_EQ(PlistWriter::toXml(root), "");
        EXPECT_TRUE(log.contains("XML cannot carry")) << log.text();
        Dictionary* byKey = Dictionary::create();
        byKey->setObject(String::create("v"), text);
        EXPECT_EQ(PlistWriter::toXml(byKey), "");
    }
}

// The first document opens 100000 arrays and closes none, so the limit has to act while elements
// are being opened, not once the tree is complete.
TEST_F(PlistTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) {
        deep += "<array>";
    }
    LogCapture log;
    EXPECT_EQ(PlistReader::arrayWithData(wrap(deep))->count(), 0u);
    EXPECT_TRUE(log.contains("nested deeper")) << log.text();

    // Each pass wraps the text once more, giving exactly kMaxDepth balanced arrays. That depth is
    // still accepted; the count of 1 is the outermost array holding the next one.
    std::string allowed;
    for (int i = 0; i < PlistReader::kMaxDepth; ++i) {
        allowed = "<array>" + allowed + "</array>";
    }
    EXPECT_EQ(PlistReader::arrayWithData(wrap(allowed))->count(), 1u);
}

// The relative name is found because writeFile puts the file under the temporary folder, which the
// fixture lists as its last search path.
TEST_F(PlistTest, ReadsFilesThroughTheSearchPathsAndMissingOnesAreEmpty) {
    writeFile("levels/L_0_0.plist", wrap("<dict><key>hp</key><integer>100</integer></dict>"));
    EXPECT_EQ(PlistReader::dictionaryWithContentsOfFile("levels/L_0_0.plist")->intForKey("hp"),
              100);

    LogCapture log;
    EXPECT_EQ(PlistReader::dictionaryWithContentsOfFile("levels/L_9_9.plist")->count(), 0u);
    EXPECT_TRUE(log.contains("L_9_9.plist")) << log.text();
    // The file exists and parses, but its root is a dictionary, so asking for an array gives an
    // empty one.
    EXPECT_EQ(PlistReader::arrayWithContentsOfFile("levels/L_0_0.plist")->count(), 0u);
}

// The text holds a bare carriage return, which a reader turns into a line feed when it stands raw
// in the file. It survives only if the writer emits it as a character reference.
TEST_F(PlistTest, WrittenDictionariesReadBackEqual) {
    Dictionary* original = Dictionary::create();
    original->setObject(String::create("a <b> & \"c\" 'd'\n\ttab \r end"), "text & <key>");
    // Too large for 32 bits, so a narrowing on either side of the trip would show.
    original->setObject(Integer::create(-9000000000LL), "integer");
    original->setObject(Double::create(0.1), "real");
    original->setObject(Bool::create(false), "flag");
    original->setObject(Data::create({0, 255, 7}), "data");
    Array* list = Array::create();
    list->addObject(Dictionary::create());
    list->addObject(String::create(""));
    original->setObject(list, "list");
    original->setObject(String::create("by number"), 12);

    const std::string path = folder() + "written.plist";
    ASSERT_TRUE(PlistWriter::writeToFile(original, path));
    Dictionary* copy = PlistReader::dictionaryWithContentsOfFile(path);
    ASSERT_EQ(copy->count(), original->count());
    EXPECT_EQ(copy->stringForKey("text & <key>"), "a <b> & \"c\" 'd'\n\ttab \r end");
    EXPECT_EQ(dynamic_cast<Integer*>(copy->objectForKey("integer"))->getValue(), -9000000000LL);
    // An exact comparison, not a near one: the writer must emit enough digits for 0.1 to read back
    // as the same double.
    EXPECT_EQ(dynamic_cast<Double*>(copy->objectForKey("real"))->getValue(), 0.1);
    // The default is the opposite of the stored value, so a lost entry fails here instead of
    // passing by accident.
    EXPECT_FALSE(copy->boolForKey("flag", true));
    EXPECT_EQ(dynamic_cast<Data*>(copy->objectForKey("data"))->getBytes(),
              (std::vector<std::uint8_t>{0, 255, 7}));
    EXPECT_EQ(copy->arrayForKey("list")->count(), 2u);
    // An integer key is stored as its decimal text, so 12 is found again as "12".
    EXPECT_EQ(copy->stringForKey("12"), "by number");
}

// An array that holds itself has no bottom, so the writer's depth limit is what ends the walk.
TEST_F(PlistTest, WritingALoopFailsInsteadOfRunningForever) {
    Array* loop = Array::create();
    loop->addObject(loop);
    LogCapture log;
    EXPECT_EQ(PlistWriter::toXml(loop), "");
    EXPECT_TRUE(log.contains("nested deeper")) << log.text();
    // Takes the array out of itself, so that the cycle does not outlive the test.
    loop->removeAllObjects();
}

}  // namespace
}  // namespace engine
