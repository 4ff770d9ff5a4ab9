# ASC X12 856 ship notice/manifest, in velmora's line syntax.
#
# The ISA segment names its own delimiters: the element separator is its 4th byte, the
# component separator its 105th and the segment terminator its 106th, so the ISA must be the
# fixed 106 bytes the standard prescribes. Each envelope level is closed by its trailer
# (IEA, GE, SE); their counts are not written.
#
# Loops are levels without a trailer: a loop runs from its first segment to the first segment
# of the next loop (HL level, CTT summary) or to the SE that ends the ship notice. A segment
# is written in the level open at that point when that level lists it, and left out
# otherwise. A trailer line belongs to the header line right before it, so the loops come
# before the ST header, whose trailer SE closes the set and the loop still open in it.
#
# "Xnn" in the comments is the element's position in segment X: Id=HL01 means that Id holds
# the 1st element of the HL segment.
HDTXT=<?xml version="1.0"?><X12Interchanges>
TLTXT=</X12Interchanges>

# ISA interchange header: ControlNumber=ISA13 (attribute); AuthorizationQualifier=ISA01,
#   AuthorizationInformation=ISA02, SecurityQualifier=ISA03, SecurityInformation=ISA04,
#   SenderQualifier=ISA05, SenderId=ISA06, ReceiverQualifier=ISA07, ReceiverId=ISA08,
#   InterchangeDate=ISA09, InterchangeTime=ISA10, RepetitionSeparator=ISA11 (U before
#   version 00402), VersionNumber=ISA12, AcknowledgmentRequested=ISA14, UsageIndicator=ISA15
#   (P production, T test), ComponentSeparator=ISA16
HEA=ISA<Interchange>, SEP=P4, SUB=P105, TER=P106, ControlNumber=F13
RID=ISA, AuthorizationQualifier=F1, AuthorizationInformation=F2, SecurityQualifier=F3,
   ,SecurityInformation=F4, SenderQualifier=F5, SenderId=F6, ReceiverQualifier=F7,
   ,ReceiverId=F8, InterchangeDate=F9, InterchangeTime=F10, RepetitionSeparator=F11,
   ,VersionNumber=F12, AcknowledgmentRequested=F14, UsageIndicator=F15, ComponentSeparator=F16
TRA=IEA

# GS functional group header: FunctionalIdentifierCode=GS01 (SH), ControlNumber=GS06
#   (attributes); ApplicationSenderCode=GS02, ApplicationReceiverCode=GS03, Date=GS04,
#   Time=GS05, ResponsibleAgencyCode=GS07, VersionCode=GS08
HEA=GS<FunctionalGroup>, FunctionalIdentifierCode=F1, ControlNumber=F6
RID=GS, ApplicationSenderCode=F2, ApplicationReceiverCode=F3, Date=F4, Time=F5,
   ,ResponsibleAgencyCode=F7, VersionCode=F8
TRA=GE

# HL hierarchical level loop: Id=HL01, ParentId=HL02, LevelCode=HL03 (S shipment, O order,
#   T tare, P pack, I item), ChildCode=HL04 (attributes). The levels come one after the other
#   in the order of the file; ParentId names the level each one belongs to. Parties (N1 to
#   PER) follow one another inside a level: an Address or Location belongs to the Party
#   before it.
HEA=HL<HierarchicalLevel>, Id=F1, ParentId=F2, LevelCode=F3, ChildCode=F4
# LIN item identification: LineNumber=LIN01; ProductId: Qualifier=LIN02/04/06/08/10,
#   Id=LIN03/05/07/09/11 (UP U.P.C., VP vendor's part, BP buyer's part, ...)
RID=LIN<ItemIdentification>, LineNumber=F1, ProductId=[Qualifier=F2, Id=F3],
   ,ProductId=[Qualifier=F4, Id=F5], ProductId=[Qualifier=F6, Id=F7],
   ,ProductId=[Qualifier=F8, Id=F9], ProductId=[Qualifier=F10, Id=F11]
# SN1 item detail (shipment): LineNumber=SN101, UnitsShipped=SN102, UnitOfMeasure=SN103,
#   QuantityShippedToDate=SN104, QuantityOrdered=SN105, OrderedUnitOfMeasure=SN106,
#   LineItemStatusCode=SN108
RID=SN1<ItemShipment>, LineNumber=F1, UnitsShipped=F2, UnitOfMeasure=F3,
   ,QuantityShippedToDate=F4, QuantityOrdered=F5, OrderedUnitOfMeasure=F6,
   ,LineItemStatusCode=F8
# PRF purchase order reference: PurchaseOrderNumber=PRF01, ReleaseNumber=PRF02,
#   ChangeOrderSequence=PRF03, PurchaseOrderDate=PRF04
RID=PRF<PurchaseOrderReference>, PurchaseOrderNumber=F1, ReleaseNumber=F2,
   ,ChangeOrderSequence=F3, PurchaseOrderDate=F4
# PO4 item physical details: Pack=PO401, Size=PO402, UnitOfMeasure=PO403,
#   PackagingCode=PO404, WeightQualifier=PO405, GrossWeightPerPack=PO406, WeightUnit=PO407
RID=PO4<PhysicalDetails>, Pack=F1, Size=F2, UnitOfMeasure=F3, PackagingCode=F4,
   ,WeightQualifier=F5, GrossWeightPerPack=F6, WeightUnit=F7
# PID product description: DescriptionType=PID01 (F free form), CharacteristicCode=PID02,
#   AgencyQualifier=PID03, DescriptionCode=PID04, Description=PID05
RID=PID<ProductDescription>, DescriptionType=F1, CharacteristicCode=F2, AgencyQualifier=F3,
   ,DescriptionCode=F4, Description=F5
# MEA measurement: ReferenceCode=MEA01, Qualifier=MEA02, Value=MEA03, UnitOfMeasure=MEA04
RID=MEA<Measurement>, ReferenceCode=F1, Qualifier=F2, Value=F3, UnitOfMeasure=(4,0S)
# PKG packaging: DescriptionType=PKG01, CharacteristicCode=PKG02, AgencyQualifier=PKG03,
#   DescriptionCode=PKG04, Description=PKG05
RID=PKG<Packaging>, DescriptionType=F1, CharacteristicCode=F2, AgencyQualifier=F3,
   ,DescriptionCode=F4, Description=F5
# TD1 carrier details (quantity and weight): PackagingCode=TD101, LadingQuantity=TD102,
#   WeightQualifier=TD106, Weight=TD107, WeightUnit=TD108
RID=TD1<CarrierQuantity>, PackagingCode=F1, LadingQuantity=F2, WeightQualifier=F6, Weight=F7,
   ,WeightUnit=F8
# TD5 carrier details (routing): RoutingSequenceCode=TD501, CarrierQualifier=TD502,
#   CarrierCode=TD503, MethodCode=TD504, Routing=TD505
RID=TD5<CarrierRouting>, RoutingSequenceCode=F1, CarrierQualifier=F2, CarrierCode=F3,
   ,MethodCode=F4, Routing=F5
# TD3 carrier details (equipment): EquipmentCode=TD301, EquipmentInitial=TD302,
#   EquipmentNumber=TD303, SealNumber=TD309
RID=TD3<CarrierEquipment>, EquipmentCode=F1, EquipmentInitial=F2, EquipmentNumber=F3,
   ,SealNumber=F9
# REF reference: Qualifier=REF01 (BM bill of lading, CN carrier's reference, ...),
#   Value=REF02, Description=REF03
RID=REF<Reference>, Qualifier=F1, Value=F2, Description=F3
# DTM date: Qualifier=DTM01 (011 shipped, 017 estimated delivery, ...), Date=DTM02,
#   Time=DTM03
RID=DTM<DateTime>, Qualifier=F1, Date=F2, Time=F3
# FOB shipping terms: PaymentMethodCode=FOB01, LocationQualifier=FOB02, Location=FOB03
RID=FOB<ShippingTerms>, PaymentMethodCode=F1, LocationQualifier=F2, Location=F3
# N1 party: Role=N101 (SF ship from, ST ship to, SH shipper, ...), PartyName=N102,
#   IdQualifier=N103, PartyId=N104
RID=N1<Party>, Role=F1, PartyName=F2, IdQualifier=F3, PartyId=F4
# N2 additional name: Name=N201, Name=N202
RID=N2<AdditionalName>, Name=F1, Name=F2
# N3 address: AddressLine=N301, AddressLine=N302
RID=N3<Address>, AddressLine=F1, AddressLine=F2
# N4 location: City=N401, State=N402, PostalCode=N403, Country=N404
RID=N4<Location>, City=F1, State=F2, PostalCode=F3, Country=F4
# PER contact: FunctionCode=PER01, ContactName=PER02; Communication: Qualifier=PER03/05/07,
#   Number=PER04/06/08
RID=PER<Contact>, FunctionCode=F1, ContactName=F2, Communication=[Qualifier=F3, Number=F4],
   ,Communication=[Qualifier=F5, Number=F6], Communication=[Qualifier=F7, Number=F8]
# MAN marks and numbers: Qualifier=MAN01 (GM SSCC-18, CP carrier package id, ...),
#   MarksAndNumbers=MAN02
RID=MAN<MarksAndNumbers>, Qualifier=F1, MarksAndNumbers=F2

# CTT totals: NumberOfLineItems=CTT01, HashTotal=CTT02
HEA=CTT<Summary>
RID=CTT, NumberOfLineItems=F1, HashTotal=F2

# ST set header: ControlNumber=ST02 (attribute); SetIdentifierCode=ST01 (856),
#   ImplementationReference=ST03
HEA=ST<ShipNotice>, ControlNumber=F2
RID=ST, SetIdentifierCode=F1, ImplementationReference=F3
# BSN beginning: PurposeCode=BSN01 (00 original, ...), ShipmentId=BSN02, ShipNoticeDate=BSN03,
#   ShipNoticeTime=BSN04, HierarchicalStructureCode=BSN05
RID=BSN<ShipNoticeIdentification>, PurposeCode=F1, ShipmentId=F2, ShipNoticeDate=F3,
   ,ShipNoticeTime=F4, HierarchicalStructureCode=F5
# DTM date: Qualifier=DTM01, Date=DTM02, Time=DTM03
RID=DTM<DateTime>, Qualifier=F1, Date=F2, Time=F3
TRA=SE
