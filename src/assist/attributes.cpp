/*
 * Holds the attribute data that the assistant offers: names with flags and short descriptions in
 * three constant tables, and lists of suggested values keyed by element and attribute. Lookups by
 * name go through one hash, built on first use from all three tables. Lookups of values walk
 * kValueSets from the top and take the first row whose attribute and element both match. Names are
 * compared without regard to case, and every stored string becomes a QString by Latin-1
 * conversion. attributesFor joins an element's own names, taken from elementAttributes, with the
 * global names and then the event names.
 */
#include "assist/attributes.h"

#include "assist/htmlelements.h"

#include <QHash>

#include <array>
#include <span>
#include <string_view>

namespace pagewick {

namespace {

// One row of the three attribute tables. The hash in attributeTable keeps pointers to these rows;
// the arrays are namespace-scope objects, so the rows last for the whole run.
struct AttributeInfo {
    // Every row writes its name in lower case, because attributeTable uses the name as the key
    // unchanged and findAttribute lowers its query first. A name with upper-case letters here
    // could never be found.
    std::string_view name;
    // Bits from the flag constants aliased below, or 0 for none. srcset and imagesrcset set two
    // bits at once, kUrl and kCandidateList.
    quint8 flags;
    // attributeDescription returns this after Latin-1 conversion, so each character must be in
    // that range to show as written.
    std::string_view description;
};

// One-word aliases of the shared flag constants keep each table row on one line. attributeFlags
// hands back these same bits unchanged.
constexpr quint8 kBool = kBooleanAttribute;
constexpr quint8 kUrl = kUrlAttribute;
constexpr quint8 kList = kTokenList;
constexpr quint8 kEvent = kEventHandler;

// The global attributes first, in the order the list shows them, then the event handlers,
// then every element's own.
constexpr std::array kGlobalAttributes = {
    AttributeInfo{"class", kList, "Class names, for style sheets and scripts"},
    AttributeInfo{"id", 0, "Unique name of the element in the page"},
    AttributeInfo{"style", 0, "CSS declarations for this element alone"},
    AttributeInfo{"title", 0, "Advisory text, shown as a tooltip"},
    AttributeInfo{"lang", 0, "Language of the content, such as en or fr-CA"},
    AttributeInfo{"dir", 0, "Writing direction of the content"},
    AttributeInfo{"hidden", kBool, "Not shown: the content is not relevant now"},
    AttributeInfo{"tabindex", 0, "Order of the element in keyboard navigation"},
    AttributeInfo{"accesskey", kList, "Key that activates or focuses the element"},
    AttributeInfo{"autocapitalize", 0, "How text typed on virtual keyboards is capitalised"},
    AttributeInfo{"autofocus", kBool, "Focus the element when the page loads"},
    AttributeInfo{"contenteditable", 0, "Whether the user may edit the content"},
    AttributeInfo{"draggable", 0, "Whether the element may be dragged"},
    AttributeInfo{"enterkeyhint", 0, "Label of the Enter key on virtual keyboards"},
    AttributeInfo{"inert", kBool, "Content cannot be focused or clicked"},
    AttributeInfo{"inputmode", 0, "Kind of virtual keyboard to show"},
    AttributeInfo{"is", 0, "Name of the customised built-in element"},
    AttributeInfo{"itemid", 0, "Global identifier of a microdata item"},
    AttributeInfo{"itemprop", kList, "Microdata property names"},
    AttributeInfo{"itemref", kList, "Ids of elements holding more properties of the item"},
    AttributeInfo{"itemscope", kBool, "Starts a microdata item"},
    AttributeInfo{"itemtype", kList, "Vocabulary address of a microdata item"},
    AttributeInfo{"nonce", 0, "Number used once, for the content security policy"},
    AttributeInfo{"popover", 0, "Makes the element a popover"},
    AttributeInfo{"slot", 0, "Name of the shadow tree slot to fill"},
    AttributeInfo{"spellcheck", 0, "Whether the content is spell-checked"},
    AttributeInfo{"translate", 0, "Whether the content is translated"},
};

// Handlers open to every element, which attributesFor lists after the globals; each row carries
// kEvent alone. The page-level handlers, such as onbeforeunload, sit in kElementAttributes
// instead. They are therefore flagged and described, but attributesFor does not add them to every
// element.
constexpr std::array kEventAttributes = {
    AttributeInfo{"onclick", kEvent, "Script run when the element is clicked"},
    AttributeInfo{"ondblclick", kEvent, "Script run on a double click"},
    AttributeInfo{"oncontextmenu", kEvent, "Script run when the context menu is asked for"},
    AttributeInfo{"onmousedown", kEvent, "Script run when a mouse button is pressed"},
    AttributeInfo{"onmouseup", kEvent, "Script run when a mouse button is released"},
    AttributeInfo{"onmouseover", kEvent, "Script run when the pointer moves onto the element"},
    AttributeInfo{"onmouseout", kEvent, "Script run when the pointer leaves the element"},
    AttributeInfo{"onmouseenter", kEvent, "Script run when the pointer enters the element"},
    AttributeInfo{"onmouseleave", kEvent, "Script run when the pointer leaves it for good"},
    AttributeInfo{"onmousemove", kEvent, "Script run when the pointer moves over the element"},
    AttributeInfo{"onwheel", kEvent, "Script run when the wheel turns"},
    AttributeInfo{"onkeydown", kEvent, "Script run when a key is pressed"},
    AttributeInfo{"onkeyup", kEvent, "Script run when a key is released"},
    AttributeInfo{"onfocus", kEvent, "Script run when the element gets the focus"},
    AttributeInfo{"onblur", kEvent, "Script run when the element loses the focus"},
    AttributeInfo{"oninput", kEvent, "Script run on every change of a value"},
    AttributeInfo{"onchange", kEvent, "Script run when a changed value is committed"},
    AttributeInfo{"oninvalid", kEvent, "Script run when a control fails validation"},
    AttributeInfo{"onselect", kEvent, "Script run when text is selected"},
    AttributeInfo{"onsubmit", kEvent, "Script run when a form is sent"},
    AttributeInfo{"onreset", kEvent, "Script run when a form is reset"},
    AttributeInfo{"onscroll", kEvent, "Script run when the element scrolls"},
    AttributeInfo{"onresize", kEvent, "Script run when the view changes size"},
    AttributeInfo{"onload", kEvent, "Script run when the page or resource has loaded"},
    AttributeInfo{"onerror", kEvent, "Script run when a resource fails to load"},
};

// Kept in alphabetical order. This table does not say which element takes which name; that comes
// from elementAttributes through attributesFor, so a row here gives only flags and a description.
// No name here repeats one from the two tables above.
constexpr std::array kElementAttributes = {
    AttributeInfo{"abbr", 0, "Short form of the header cell's label"},
    AttributeInfo{"accept", kList, "File types the file control accepts"},
    AttributeInfo{"accept-charset", 0, "Character encoding of the sent form"},
    AttributeInfo{"action", kUrl, "Address the form is sent to"},
    AttributeInfo{"allow", 0, "Features the framed page may use"},
    AttributeInfo{"allowfullscreen", kBool, "The framed page may go full screen"},
    AttributeInfo{"alt", 0, "Text shown in place of the image"},
    AttributeInfo{"as", 0, "Kind of resource being preloaded"},
    AttributeInfo{"async", kBool, "Run the script as soon as it is loaded"},
    AttributeInfo{"autocomplete", kList, "What the browser may fill in by itself"},
    AttributeInfo{"autoplay", kBool, "Start playing when the page loads"},
    AttributeInfo{"blocking", kList, "What waits for this resource"},
    AttributeInfo{"charset", 0, "Character encoding of the page"},
    AttributeInfo{"checked", kBool, "Checked at first"},
    AttributeInfo{"cite", 0, "Address of the source of a quotation or change"},
    AttributeInfo{"cols", 0, "Width of the text field in characters"},
    AttributeInfo{"colspan", 0, "Number of columns the cell spans"},
    AttributeInfo{"content", 0, "Value of the metadata"},
    AttributeInfo{"controls", kBool, "Show the player's controls"},
    AttributeInfo{"coords", 0, "Coordinates of the area's shape"},
    AttributeInfo{"crossorigin", 0, "How a resource from another site is fetched"},
    AttributeInfo{"data", 0, "Address of the object's resource"},
    AttributeInfo{"datetime", 0, "Date and time in machine-readable form"},
    AttributeInfo{"decoding", 0, "Decode the image with the page or apart from it"},
    AttributeInfo{"default", kBool, "The track used unless the user chooses another"},
    AttributeInfo{"defer", kBool, "Run the script after the page is read"},
    AttributeInfo{"dirname", 0, "Name under which the text's direction is sent"},
    AttributeInfo{"disabled", kBool, "Not usable and not sent"},
    AttributeInfo{"download", 0, "Save the target instead of opening it, under this name"},
    AttributeInfo{"enctype", 0, "Encoding of the sent form"},
    AttributeInfo{"fetchpriority", 0, "Priority of the fetch"},
    AttributeInfo{"for", kList, "Id of the control it labels or the values it uses"},
    AttributeInfo{"form", 0, "Id of the form the control belongs to"},
    AttributeInfo{"formaction", kUrl, "Address the form is sent to by this button"},
    AttributeInfo{"formenctype", 0, "Encoding of the form sent by this button"},
    AttributeInfo{"formmethod", 0, "Method of the form sent by this button"},
    AttributeInfo{"formnovalidate", kBool, "Send the form without validating it"},
    AttributeInfo{"formtarget", 0, "Where the answer to this button's form is shown"},
    AttributeInfo{"headers", kList, "Ids of the header cells of this cell"},
    AttributeInfo{"height", 0, "Height in CSS pixels"},
    AttributeInfo{"high", 0, "Lower bound of the high range"},
    AttributeInfo{"href", kUrl, "Address of the linked resource"},
    AttributeInfo{"hreflang", 0, "Language of the linked resource"},
    AttributeInfo{"http-equiv", 0, "Pragma directive, as an HTTP header would give it"},
    AttributeInfo{"imagesizes", 0, "Image sizes for the preload"},
    AttributeInfo{"imagesrcset", kUrl | kCandidateList, "Image sources for the preload"},
    AttributeInfo{"integrity", 0, "Hash the fetched resource must match"},
    AttributeInfo{"ismap", kBool, "Server-side image map"},
    AttributeInfo{"kind", 0, "Kind of text track"},
    AttributeInfo{"label", 0, "Label shown to the user"},
    AttributeInfo{"list", 0, "Id of the datalist of suggestions"},
    AttributeInfo{"loading", 0, "Load now or when near the view"},
    AttributeInfo{"loop", kBool, "Start again at the end"},
    AttributeInfo{"low", 0, "Upper bound of the low range"},
    AttributeInfo{"max", 0, "Greatest value allowed"},
    AttributeInfo{"maxlength", 0, "Greatest number of characters"},
    AttributeInfo{"media", 0, "Media query the resource applies to"},
    AttributeInfo{"method", 0, "HTTP method used to send the form"},
    AttributeInfo{"min", 0, "Least value allowed"},
    AttributeInfo{"minlength", 0, "Least number of characters"},
    AttributeInfo{"multiple", kBool, "Allow more than one value"},
    AttributeInfo{"muted", kBool, "Start without sound"},
    AttributeInfo{"name", 0, "Name of the control, frame, map or metadata"},
    AttributeInfo{"nomodule", kBool, "Only for browsers without module scripts"},
    AttributeInfo{"novalidate", kBool, "Send the form without validating it"},
    AttributeInfo{"onbeforeunload", kEvent, "Script run before the page is left"},
    AttributeInfo{"onhashchange", kEvent, "Script run when the address's fragment changes"},
    AttributeInfo{"onpagehide", kEvent, "Script run when the page is left"},
    AttributeInfo{"onpageshow", kEvent, "Script run when the page is shown"},
    AttributeInfo{"onunload", kEvent, "Script run when the page is unloaded"},
    AttributeInfo{"open", kBool, "Shown open"},
    AttributeInfo{"optimum", 0, "Best value of the measurement"},
    AttributeInfo{"pattern", 0, "Regular expression the value must match"},
    AttributeInfo{"ping", kList, "Addresses told when the link is followed"},
    AttributeInfo{"placeholder", 0, "Hint shown while the field is empty"},
    AttributeInfo{"playsinline", kBool, "Play in the page rather than full screen"},
    AttributeInfo{"popovertarget", 0, "Id of the popover this button shows or hides"},
    AttributeInfo{"popovertargetaction", 0, "What this button does to its popover"},
    AttributeInfo{"poster", kUrl, "Image shown before the video plays"},
    AttributeInfo{"preload", 0, "How much of the media to load before playing"},
    AttributeInfo{"readonly", kBool, "Shown but not editable"},
    AttributeInfo{"referrerpolicy", 0, "How much of this page's address is sent along"},
    AttributeInfo{"rel", kList, "Relation of the linked resource to this page"},
    AttributeInfo{"required", kBool, "Must be filled in before the form is sent"},
    AttributeInfo{"reversed", kBool, "Number the list downwards"},
    AttributeInfo{"rows", 0, "Height of the text field in lines"},
    AttributeInfo{"rowspan", 0, "Number of rows the cell spans"},
    AttributeInfo{"sandbox", kList, "Restrictions on the framed page"},
    AttributeInfo{"scope", 0, "Cells the header cell applies to"},
    AttributeInfo{"selected", kBool, "Selected at first"},
    AttributeInfo{"shadowrootclonable", kBool, "The declared shadow root is cloned with its host"},
    AttributeInfo{"shadowrootdelegatesfocus", kBool, "The declared shadow root passes focus on"},
    AttributeInfo{"shadowrootmode", 0, "Declares a shadow root of this mode"},
    AttributeInfo{"shape", 0, "Shape of the area"},
    AttributeInfo{"size", 0, "Width in characters, or number of rows shown"},
    AttributeInfo{"sizes", 0, "Image widths for the layout, or icon sizes"},
    AttributeInfo{"span", 0, "Number of columns"},
    AttributeInfo{"src", kUrl, "Address of the resource"},
    AttributeInfo{"srcdoc", 0, "Markup of the page shown in the frame"},
    AttributeInfo{"srclang", 0, "Language of the text track"},
    AttributeInfo{"srcset", kUrl | kCandidateList, "Image sources with their widths or densities"},
    AttributeInfo{"start", 0, "Number of the first item"},
    AttributeInfo{"step", 0, "Granularity of the value"},
    AttributeInfo{"target", 0, "Where the linked page or the answer is shown"},
    AttributeInfo{"type", 0, "Kind of control, button, script, list numbering or resource"},
    AttributeInfo{"usemap", 0, "Name of the image map, after a #"},
    AttributeInfo{"value", 0, "Value of the control, item or measurement"},
    AttributeInfo{"width", 0, "Width in CSS pixels"},
    AttributeInfo{"wrap", 0, "How the text is wrapped when the form is sent"},
};

// A suggested value and its description. attributeValues converts both from Latin-1 and keeps the
// array's order in the list it returns.
struct ValueInfo {
    std::string_view value;
    std::string_view description;
};

// Reached only through the input row of kValueSets; the order here is the order of the returned
// list.
constexpr ValueInfo kInputTypes[] = {
    {"text", "Single-line text field"},
    {"password", "Text field that hides what is typed"},
    {"email", "Email address"},
    {"url", "Web address"},
    {"tel", "Telephone number"},
    {"number", "Number with arrows to step it"},
    {"range", "Slider"},
    {"search", "Search field"},
    {"date", "Date picker"},
    {"time", "Time of day"},
    {"datetime-local", "Date and time without time zone"},
    {"month", "Month of a year"},
    {"week", "Week of a year"},
    {"color", "Colour picker"},
    {"checkbox", "Box to check on or off"},
    {"radio", "One choice of a group with the same name"},
    {"file", "File to upload"},
    {"hidden", "Value sent but not shown"},
    {"submit", "Button that sends the form"},
    {"reset", "Button that resets the form"},
    {"button", "Button that does what a script says"},
    {"image", "Image that sends the form when clicked"},
};
// A button matches no other type row, so it is offered these three values and never the longer
// input list.
constexpr ValueInfo kButtonTypes[] = {
    {"submit", "Sends the form"},
    {"reset", "Resets the form"},
    {"button", "Does what a script says"},
};
// For ol's type. Entries that differ only in case stay distinct, because values are never compared
// or case-folded here; only attribute and element names are.
constexpr ValueInfo kListNumbering[] = {
    {"1", "Numbers"},
    {"a", "Lower-case letters"},
    {"A", "Upper-case letters"},
    {"i", "Lower-case Roman numerals"},
    {"I", "Upper-case Roman numerals"},
};
// For script's type. The default is marked in a description only; nothing here inserts any value
// by itself.
constexpr ValueInfo kScriptTypes[] = {
    {"module", "JavaScript module"},
    {"importmap", "Import map for modules"},
    {"text/javascript", "Classic script (the default)"},
    {"application/ld+json", "Structured data in JSON-LD"},
    {"speculationrules", "Rules for prefetching and prerendering"},
};
// Holds a single entry, so style's type offers exactly one value.
constexpr ValueInfo kStyleTypes[] = {
    {"text/css", "CSS (the default)"},
};
// For link's type. image/png and image/svg+xml also appear in kMediaTypes as separate entries, so
// editing one list leaves the other as it was.
constexpr ValueInfo kLinkTypes[] = {
    {"text/css", "CSS style sheet"},
    {"image/png", "PNG image"},
    {"image/svg+xml", "SVG image"},
    {"image/x-icon", "Icon file"},
    {"application/rss+xml", "RSS feed"},
    {"application/atom+xml", "Atom feed"},
    {"application/manifest+json", "Web application manifest"},
};
// Shared through one kValueSets row by source, embed, object and a; listsElement matches those
// names one by one.
constexpr ValueInfo kMediaTypes[] = {
    {"image/avif", "AVIF image"}, {"image/webp", "WebP image"},
    {"image/png", "PNG image"},   {"image/jpeg", "JPEG image"},
    {"image/gif", "GIF image"},   {"image/svg+xml", "SVG image"},
    {"video/mp4", "MP4 video"},   {"video/webm", "WebM video"},
    {"video/ogg", "Ogg video"},   {"audio/mpeg", "MP3 audio"},
    {"audio/ogg", "Ogg audio"},   {"audio/wav", "WAV audio"},
    {"audio/flac", "FLAC audio"}, {"application/pdf", "PDF document"},
};
// The relations for link. a and area take kAnchorRelations and form takes kFormRelations, each
// through its own row, so a name found in several lists is described separately in each.
constexpr ValueInfo kLinkRelations[] = {
    {"stylesheet", "Style sheet of this page"},
    {"icon", "Icon of this page"},
    {"canonical", "Preferred address of this page"},
    {"alternate", "Other version: a translation, a feed, a print form"},
    {"preload", "Fetch now: the page needs it soon"},
    {"prefetch", "Fetch when idle: a next page may need it"},
    {"preconnect", "Connect to the site early"},
    {"dns-prefetch", "Look the site's name up early"},
    {"modulepreload", "Fetch a module script now"},
    {"manifest", "Web application manifest"},
    {"author", "About the author"},
    {"license", "Licence of the content"},
    {"help", "Help on this page"},
    {"search", "Search of this page or site"},
    {"next", "Next page of a series"},
    {"prev", "Previous page of a series"},
    {"me", "Another page of the same person"},
    {"pingback", "Pingback server"},
    {"privacy-policy", "Privacy policy"},
    {"terms-of-service", "Terms of service"},
};
// For a and area, through one row that names both.
constexpr ValueInfo kAnchorRelations[] = {
    {"noopener", "The opened page gets no handle on this one"},
    {"noreferrer", "Send no referrer; implies noopener"},
    {"nofollow", "Not endorsed by the author"},
    {"external", "On another site"},
    {"opener", "The opened page keeps a handle on this one"},
    {"alternate", "Other version: a translation, a feed, a print form"},
    {"author", "About the author"},
    {"bookmark", "Permanent link of the section"},
    {"help", "Help on this part"},
    {"license", "Licence of the content"},
    {"me", "Another page of the same person"},
    {"next", "Next page of a series"},
    {"prev", "Previous page of a series"},
    {"search", "Search of this page or site"},
    {"tag", "Tag of this page"},
    {"privacy-policy", "Privacy policy"},
    {"terms-of-service", "Terms of service"},
};
// For form's rel; the descriptions speak of the answer page, which is where a sent form leads.
constexpr ValueInfo kFormRelations[] = {
    {"noopener", "The answer gets no handle on this page"},
    {"noreferrer", "Send no referrer"},
    {"nofollow", "Not endorsed by the author"},
    {"external", "On another site"},
    {"opener", "The answer keeps a handle on this page"},
    {"help", "Help on this form"},
    {"license", "Licence of the content"},
    {"next", "Next page of a series"},
    {"prev", "Previous page of a series"},
    {"search", "Search of this page or site"},
};
// Shared by the target row and the formtarget row, both open to any element.
constexpr ValueInfo kTargets[] = {
    {"_blank", "A new tab or window"},
    {"_self", "This frame (the default)"},
    {"_parent", "The parent frame"},
    {"_top", "The whole window"},
};
// For dir on any element. dir is also a row of kGlobalAttributes, which supplies its description
// and flags.
constexpr ValueInfo kDirections[] = {
    {"ltr", "Left to right"},
    {"rtl", "Right to left"},
    {"auto", "From the content's first strong character"},
};
// Shared by the method row and the formmethod row.
constexpr ValueInfo kMethods[] = {
    {"get", "Values in the address (the default)"},
    {"post", "Values in the body of the request"},
    {"dialog", "Closes the dialog the form is in"},
};
// Shared by enctype and formenctype; each value goes into the list whole, however long it is.
constexpr ValueInfo kEncodings[] = {
    {"application/x-www-form-urlencoded", "Name=value pairs (the default)"},
    {"multipart/form-data", "Parts, needed to upload files"},
    {"text/plain", "Plain text, for people to read"},
};
// A "*" row uses this, so loading is offered on any element, not only on images and frames.
constexpr ValueInfo kLoading[] = {
    {"lazy", "When it comes near the view"},
    {"eager", "At once (the default)"},
};
// For decoding on any element.
constexpr ValueInfo kDecoding[] = {
    {"async", "Apart from the page, not to hold it up"},
    {"sync", "With the page"},
    {"auto", "As the browser sees fit (the default)"},
};
// For crossorigin on any element.
constexpr ValueInfo kCrossOrigin[] = {
    {"anonymous", "Without cookies or credentials"},
    {"use-credentials", "With cookies and credentials"},
};
// For referrerpolicy; all eight entries are offered in this order.
constexpr ValueInfo kReferrerPolicies[] = {
    {"no-referrer", "Send nothing"},
    {"no-referrer-when-downgrade", "Full address, except from HTTPS to HTTP"},
    {"origin", "The site only"},
    {"origin-when-cross-origin", "Full address on this site, the site elsewhere"},
    {"same-origin", "Full address on this site, nothing elsewhere"},
    {"strict-origin", "The site, except from HTTPS to HTTP"},
    {"strict-origin-when-cross-origin", "The default: full here, the site elsewhere"},
    {"unsafe-url", "Full address always"},
};
// The long list, for autocomplete on every element except form. The form row stands above the "*"
// row in kValueSets, so a form stops there. For example, input gets all 28 entries here, while
// form gets only the two in kFormAutocomplete.
constexpr ValueInfo kAutocomplete[] = {
    {"on", "The browser may fill it in"},
    {"off", "The browser must not fill it in"},
    {"name", "Full name"},
    {"given-name", "First name"},
    {"family-name", "Last name"},
    {"nickname", "Nickname"},
    {"email", "Email address"},
    {"username", "User name"},
    {"new-password", "New password"},
    {"current-password", "Current password"},
    {"one-time-code", "One-time code"},
    {"organization", "Company or organisation"},
    {"street-address", "Street address"},
    {"address-line1", "First line of the address"},
    {"address-line2", "Second line of the address"},
    {"address-level2", "City or town"},
    {"address-level1", "State, province or region"},
    {"postal-code", "Postal code"},
    {"country", "Country code"},
    {"country-name", "Country name"},
    {"tel", "Telephone number"},
    {"url", "Web address"},
    {"bday", "Birthday"},
    {"language", "Preferred language"},
    {"cc-name", "Name on the card"},
    {"cc-number", "Card number"},
    {"cc-exp", "Card expiry date"},
    {"cc-csc", "Card security code"},
};
// Reached only through the form autocomplete row, which must stay above the "*" autocomplete row.
constexpr ValueInfo kFormAutocomplete[] = {
    {"on", "The browser may fill in the controls"},
    {"off", "The browser must not fill them in"},
};
// For preload on any element.
constexpr ValueInfo kPreload[] = {
    {"none", "Load nothing before playing"},
    {"metadata", "Load the duration and size only"},
    {"auto", "Load as much as the browser likes"},
};
// For wrap on any element.
constexpr ValueInfo kWrap[] = {
    {"soft", "Lines sent as typed (the default)"},
    {"hard", "Line breaks added where the field wraps"},
};
// For fetchpriority on any element.
constexpr ValueInfo kFetchPriority[] = {
    {"high", "Before others of its kind"},
    {"low", "After others of its kind"},
    {"auto", "As the browser sees fit"},
};
// For link's as attribute. The first kValueSets row for as names link, and no other row has as, so
// other elements get an empty list.
constexpr ValueInfo kPreloadAs[] = {
    {"style", "Style sheet"},
    {"script", "Script"},
    {"font", "Font (needs crossorigin)"},
    {"image", "Image"},
    {"fetch", "Data fetched by a script"},
    {"document", "Page for a frame"},
    {"audio", "Audio"},
    {"video", "Video"},
    {"track", "Text track"},
    {"worker", "Worker script"},
};
// The descriptions give the order in which coords lists its numbers for each shape.
constexpr ValueInfo kAreaShapes[] = {
    {"rect", "Rectangle: left, top, right, bottom"},
    {"circle", "Circle: centre x, centre y, radius"},
    {"poly", "Polygon: x, y of each corner"},
    {"default", "The rest of the image"},
};
// For th's scope only; a scope on any other element matches no row.
constexpr ValueInfo kHeaderScopes[] = {
    {"col", "The cells below"},
    {"row", "The cells to its side"},
    {"colgroup", "The column group"},
    {"rowgroup", "The row group"},
};
// For track's kind.
constexpr ValueInfo kTrackKinds[] = {
    {"subtitles", "Translation of the dialogue (the default)"},
    {"captions", "Dialogue and sounds, for the deaf"},
    {"descriptions", "Description of the video, for the blind"},
    {"chapters", "Chapter titles"},
    {"metadata", "Data for scripts"},
};
// For translate, which takes yes and no rather than true and false.
constexpr ValueInfo kYesNo[] = {
    {"yes", "Translate"},
    {"no", "Keep as written"},
};
// For contenteditable on any element.
constexpr ValueInfo kContentEditable[] = {
    {"true", "Editable"},
    {"false", "Not editable"},
    {"plaintext-only", "Editable as plain text"},
};
// Shared by draggable and spellcheck.
constexpr ValueInfo kTrueFalse[] = {
    {"true", "Yes"},
    {"false", "No"},
};
// hidden is flagged as a boolean in kGlobalAttributes; these values are what is offered when a
// value is asked for anyway.
constexpr ValueInfo kHidden[] = {
    {"hidden", "Hidden"},
    {"until-found", "Hidden until found by search or a fragment link"},
};
// For inputmode on any element.
constexpr ValueInfo kInputModes[] = {
    {"text", "Text keyboard"},
    {"decimal", "Digits and a decimal point"},
    {"numeric", "Digits"},
    {"tel", "Telephone keypad"},
    {"email", "Keyboard for email addresses"},
    {"url", "Keyboard for web addresses"},
    {"search", "Keyboard for searching"},
    {"none", "No virtual keyboard"},
};
// For enterkeyhint on any element; the rows are packed several to a line, but the list keeps their
// order.
constexpr ValueInfo kEnterKeyHints[] = {
    {"enter", "New line"},          {"done", "Done"},     {"go", "Go"},     {"next", "Next field"},
    {"previous", "Previous field"}, {"search", "Search"}, {"send", "Send"},
};
// For autocapitalize on any element.
constexpr ValueInfo kAutocapitalize[] = {
    {"sentences", "First letter of each sentence"},
    {"words", "First letter of each word"},
    {"characters", "Every letter"},
    {"off", "None"},
};
// For popover on any element.
constexpr ValueInfo kPopover[] = {
    {"auto", "Closes when the user clicks elsewhere"},
    {"manual", "Closes only when told to"},
};
// For popovertargetaction on any element.
constexpr ValueInfo kPopoverActions[] = {
    {"toggle", "Show or hide (the default)"},
    {"show", "Show"},
    {"hide", "Hide"},
};
// For iframe's sandbox. sandbox is flagged kList in kElementAttributes, and these are the tokens
// offered for it.
constexpr ValueInfo kSandbox[] = {
    {"allow-scripts", "Run scripts"},
    {"allow-same-origin", "Keep its own origin"},
    {"allow-forms", "Send forms"},
    {"allow-popups", "Open windows"},
    {"allow-popups-to-escape-sandbox", "Windows it opens are not sandboxed"},
    {"allow-modals", "Show alerts and dialogs"},
    {"allow-downloads", "Download files"},
    {"allow-pointer-lock", "Lock the pointer"},
    {"allow-presentation", "Start presentations"},
    {"allow-orientation-lock", "Lock the screen orientation"},
    {"allow-top-navigation", "Navigate the whole window"},
    {"allow-top-navigation-by-user-activation", "Navigate the window when the user acts"},
};
// For meta's http-equiv.
constexpr ValueInfo kHttpEquiv[] = {
    {"content-type", "Character encoding, as in text/html; charset=utf-8"},
    {"refresh", "Reload or go elsewhere after some seconds"},
    {"content-security-policy", "Content security policy"},
    {"default-style", "Preferred style sheet"},
    {"x-ua-compatible", "Rendering mode of old browsers"},
};
// For meta's name; the other elements with a name attribute match no row and get no suggestions.
constexpr ValueInfo kMetaNames[] = {
    {"viewport", "Layout on small screens"},
    {"description", "Summary shown by search engines"},
    {"author", "Author of the page"},
    {"keywords", "Keywords of the page"},
    {"robots", "What search engines may do with the page"},
    {"theme-color", "Colour of the browser's frame"},
    {"color-scheme", "Light or dark schemes the page supports"},
    {"generator", "Program that made the page"},
    {"referrer", "Referrer policy of the page"},
    {"application-name", "Name of the web application"},
};
// For meta's charset, written in lower case. kFormCharsets spells the same encoding in upper case,
// and each is inserted as stored.
constexpr ValueInfo kCharsets[] = {
    {"utf-8", "Unicode in UTF-8 (the only one HTML allows)"},
};
// For blocking on any element.
constexpr ValueInfo kBlocking[] = {
    {"render", "Nothing is shown until it has loaded"},
};
// For template's shadowrootmode.
constexpr ValueInfo kShadowRootModes[] = {
    {"open", "Reachable from scripts outside"},
    {"closed", "Hidden from scripts outside"},
};
// Shared by media on link, style, source and meta. The last value is a whole query in parentheses
// and is inserted as one string.
constexpr ValueInfo kMediaQueries[] = {
    {"all", "Every medium (the default)"},
    {"screen", "Screens"},
    {"print", "Printing and print preview"},
    {"(prefers-color-scheme: dark)", "Dark colour scheme"},
};
// For form's accept-charset only.
constexpr ValueInfo kFormCharsets[] = {
    {"UTF-8", "Unicode in UTF-8"},
};

// Which values an attribute of which elements takes; "*" stands for any element. A row for
// named elements comes before the "*" row of the same attribute.
struct ValueSet {
    // Element names separated by single spaces, which listsElement matches without case. "*" means
    // any element only when it is the whole string.
    std::string_view elements; // space-separated, or "*"
    // Compared without case to the attribute that attributeValues is asked about.
    std::string_view attribute;
    // Views one of the arrays above; those arrays live for the whole run, so the span stays valid.
    std::span<const ValueInfo> values;
};

// Searched from the top, and only the first match counts, so order is the rule here. A row naming
// elements must stay above the "*" row for the same attribute, or that "*" row would answer first;
// form's autocomplete row is the one case of this.
const ValueSet kValueSets[] = {
    {"input", "type", kInputTypes},
    {"button", "type", kButtonTypes},
    {"ol", "type", kListNumbering},
    {"script", "type", kScriptTypes},
    {"style", "type", kStyleTypes},
    {"link", "type", kLinkTypes},
    {"source embed object a", "type", kMediaTypes},
    {"link", "rel", kLinkRelations},
    {"a area", "rel", kAnchorRelations},
    {"form", "rel", kFormRelations},
    {"*", "target", kTargets},
    {"*", "formtarget", kTargets},
    {"*", "dir", kDirections},
    {"*", "method", kMethods},
    {"*", "formmethod", kMethods},
    {"*", "enctype", kEncodings},
    {"*", "formenctype", kEncodings},
    {"*", "loading", kLoading},
    {"*", "decoding", kDecoding},
    {"*", "crossorigin", kCrossOrigin},
    {"*", "referrerpolicy", kReferrerPolicies},
    {"form", "autocomplete", kFormAutocomplete},
    {"*", "autocomplete", kAutocomplete},
    {"*", "preload", kPreload},
    {"*", "wrap", kWrap},
    {"*", "fetchpriority", kFetchPriority},
    {"link", "as", kPreloadAs},
    {"area", "shape", kAreaShapes},
    {"th", "scope", kHeaderScopes},
    {"track", "kind", kTrackKinds},
    {"*", "translate", kYesNo},
    {"*", "contenteditable", kContentEditable},
    {"*", "draggable", kTrueFalse},
    {"*", "spellcheck", kTrueFalse},
    {"*", "hidden", kHidden},
    {"*", "inputmode", kInputModes},
    {"*", "enterkeyhint", kEnterKeyHints},
    {"*", "autocapitalize", kAutocapitalize},
    {"*", "popover", kPopover},
    {"*", "popovertargetaction", kPopoverActions},
    {"iframe", "sandbox", kSandbox},
    {"meta", "http-equiv", kHttpEquiv},
    {"meta", "name", kMetaNames},
    {"meta", "charset", kCharsets},
    {"*", "blocking", kBlocking},
    {"template", "shadowrootmode", kShadowRootModes},
    {"link style source meta", "media", kMediaQueries},
    {"form", "accept-charset", kFormCharsets},
};

// The size is passed on explicitly because a string_view is not bound to end in a NUL; each byte
// becomes one character.
QString fromLatin1(std::string_view text)
{
    // The cast turns the unsigned size into Qt's signed size type.
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// Built once, by the lambda in the static's initialiser, on the first call; C++ runs that
// initialiser only once even when threads race. The keys are the names exactly as written in the
// tables.
const QHash<QString, const AttributeInfo*>& attributeTable()
{
    static const QHash<QString, const AttributeInfo*> table = [] {
        QHash<QString, const AttributeInfo*> hash;
        // Each value points into a table row, not at a copy of it.
        for (const AttributeInfo& info : kGlobalAttributes)
            hash.insert(fromLatin1(info.name), &info);
        for (const AttributeInfo& info : kEventAttributes)
            hash.insert(fromLatin1(info.name), &info);
        // Inserted last, and QHash::insert replaces the value of a key already present, so a name
        // repeated across tables would resolve to this table's row.
        for (const AttributeInfo& info : kElementAttributes)
            hash.insert(fromLatin1(info.name), &info);
        return hash;
    }();
    return table;
}

// Finds a row for a name typed in any case.
const AttributeInfo* findAttribute(QStringView name)
{
    const auto& table = attributeTable();
    // toString copies the view so that toLower can return a new string; for example, "HREF"
    // becomes "href" and finds the kUrl row.
    const auto it = table.constFind(name.toString().toLower());
    // An unknown name gives nullptr, which the public lookups below turn into 0 flags or a null
    // description.
    return it == table.constEnd() ? nullptr : it.value();
}

// True when elements is "*" or lists element; the comparison ignores case, so "A" matches the a in
// "source embed object a".
bool listsElement(std::string_view elements, QStringView element)
{
    if (elements == "*")
        return true;
    for (const QStringView name : QStringView(fromLatin1(elements)).split(u' ')) {
        if (name.compare(element, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

// An unknown name gives 0, the same as a known attribute with no flags, so this result alone
// cannot tell them apart.
quint8 attributeFlags(QStringView name)
{
    const AttributeInfo* info = findAttribute(name);
    return info ? info->flags : 0;
}

// An unknown name gives a null QString, for which both isNull and isEmpty are true.
QString attributeDescription(QStringView name)
{
    const AttributeInfo* info = findAttribute(name);
    return info ? fromLatin1(info->description) : QString();
}

// The element's own names come first, then the globals in table order, then the event handlers.
// Duplicates are not removed, so a name in both the element's list and a global table would appear
// twice.
QList<QString> attributesFor(int element)
{
    QList<QString> names = elementAttributes(element);
    for (const AttributeInfo& info : kGlobalAttributes)
        names.append(fromLatin1(info.name));
    for (const AttributeInfo& info : kEventAttributes)
        names.append(fromLatin1(info.name));
    return names;
}

// Element rows stand above "*" rows, so ("button", "type") stops at the button row and returns
// three values. ("select", "type") matches none of the type rows, and there is no "*" type row, so
// it returns an empty list.
QList<AttributeValue> attributeValues(QStringView element, QStringView attribute)
{
    for (const ValueSet& set : kValueSets) {
        // Case is folded on both sides, so "TYPE" on "INPUT" still finds kInputTypes.
        if (attribute.compare(fromLatin1(set.attribute), Qt::CaseInsensitive) != 0
            || !listsElement(set.elements, element))
            continue;
        // Each call builds a fresh list from the constant arrays, so the caller may change it
        // freely.
        QList<AttributeValue> values;
        for (const ValueInfo& info : set.values)
            values.append({fromLatin1(info.value), fromLatin1(info.description)});
        return values;
    }
    // No matching row gives an empty list; this is also the answer for free-text attributes such
    // as href.
    return {};
}

} // namespace pagewick
